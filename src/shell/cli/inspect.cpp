#include "shell/cli/inspect.h"

#include <cmath>
#include <sstream>

#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "shell/cli/failure.h"

namespace cli {

namespace {
bool whole(float v) { return std::isfinite(v) && std::floor(v) == v; }
std::string shown(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}
}  // namespace

Inspection inspect(Store& st, const std::string& base) {
    Inspection in;
    std::vector<std::string>& faults = in.faults;
    const std::string ind = U(Store::ind(base)), bdd = U(Store::bdd(base));
    try {
        Store::Slots slots(st, base);
        const auto key = slots.text(1);
        if (!key) faults.push_back(ind + ": la clave (lugar 1) no se puede leer");
        else in.def.key = *key;
        const auto n = slots.number(2);
        const auto count = slots.number(3);
        int fields = 0;
        if (!n) faults.push_back(ind + ": falta la cantidad de campos (lugar 2)");
        else if (!whole(*n) || *n < 1 || *n > MAXFIELDS)
            faults.push_back(ind + ": la cantidad de campos es " + shown(*n) + ", debe ser de 1 a 14");
        else fields = static_cast<int>(*n);
        if (!count) faults.push_back(ind + ": falta la cantidad de registros (lugar 3)");
        else if (!whole(*count) || *count < 0 || *count > static_cast<float>(MAXRECORDS))
            faults.push_back(ind + ": la cantidad de registros es " + shown(*count) +
                             ", debe ser un entero de 0 a 16777216");
        else in.def.records = static_cast<long>(*count);
        if (!slots.text(4)) faults.push_back(ind + ": el lugar 4 no se puede leer");
        for (int k = 1; k <= fields; ++k) {
            const auto name = slots.text(4 + k);
            if (!name) {
                faults.push_back(ind + ": el nombre del campo " + std::to_string(k) + " (lugar " +
                                 std::to_string(4 + k) + ") no se puede leer");
                in.def.names.push_back("");
            } else {
                in.def.names.push_back(*name);
            }
        }
    } catch (BasicError& e) {
        faults.push_back(ind + ": " + cause(e.code));
        return in;
    }
    try {
        const long len = st.length(Store::bdd(base));
        in.data_records = len < 0 ? 0 : len / RECORDLEN;
        if (in.def.records > 0 && len < 0)
            faults.push_back(bdd + " no existe y la base cuenta " + std::to_string(in.def.records) + " registros");
        else if (in.def.records > in.data_records)
            faults.push_back(bdd + " tiene " + std::to_string(in.data_records) + " registros y la base cuenta " +
                             std::to_string(in.def.records));
    } catch (BasicError& e) {
        faults.push_back(bdd + ": " + cause(e.code));
    }
    return in;
}

}  // namespace cli
