/*
 * Checks a database's definition first and then its data file, since the record count accepted
 * from the one is what the other is measured against. Bad values are gathered as fault lines, so
 * one call can report several. A BasicError while reading the definition ends the inspection
 * early, with no look at the data file.
 */
#include "shell/cli/inspect.h"

#include <cmath>
#include <sstream>

#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "shell/cli/failure.h"

namespace cli {

namespace {
// Infinity equals its own floor, so isfinite has to refuse it; 14.5 fails because its floor is 14.
bool whole(float v) { return std::isfinite(v) && std::floor(v) == v; }
std::string shown(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}
}  // namespace

Inspection inspect(Store& st, const std::string& base, Look look) {
    Inspection in;
    std::vector<std::string>& faults = in.faults;
    const std::string ind = U(Store::ind(base)), bdd = U(Store::bdd(base));
    try {
        const Store::Stored d = look == Look::AT_ONCE ? st.peek_stored(base) : st.stored(base);
        if (!d.key) faults.push_back(ind + ": la clave (lugar 1) no se puede leer");
        else in.def.key = *d.key;
        if (!d.fields) faults.push_back(ind + ": falta la cantidad de campos (lugar 2)");
        else if (!whole(*d.fields) || *d.fields < 1 || *d.fields > MAXFIELDS)
            faults.push_back(ind + ": la cantidad de campos es " + shown(*d.fields) + ", debe ser de 1 a 14");
        // The range is tested before the cast to long, which is undefined for a float that long
        // cannot hold. A refused count leaves def.records untouched.
        if (!d.records) faults.push_back(ind + ": falta la cantidad de registros (lugar 3)");
        else if (!whole(*d.records) || *d.records < 0 || *d.records > static_cast<float>(MAXRECORDS))
            faults.push_back(ind + ": la cantidad de registros es " + shown(*d.records) +
                             ", debe ser un entero de 0 a 16777216");
        else in.def.records = static_cast<long>(*d.records);
        if (!d.empty_text) faults.push_back(ind + ": el lugar 4 no se puede leer");
        for (size_t k = 1; k <= d.names.size(); ++k) {
            const std::optional<std::string>& name = d.names[k - 1];
            if (!name)
                faults.push_back(ind + ": el nombre del campo " + std::to_string(k) + " (lugar " +
                                 std::to_string(4 + k) + ") no se puede leer");
            // An unreadable name still takes its position, as an empty string, so that names[k -
            // 1] stays field k.
            in.def.names.push_back(name.value_or(""));
        }
    } catch (BasicError& e) {
        faults.push_back(ind + ": " + cause(e.code));
        return in;
    }
    try {
        const std::optional<long> data = look == Look::AT_ONCE ? st.peek_data_records(base) : st.data_records(base);
        // A missing file is a fault only when records are counted. Counting 10 with 8 present is a
        // fault; counting 8 with 10 present is not, as slots past the count are ignored.
        if (in.def.records > 0 && !data)
            faults.push_back(bdd + " no existe y la base cuenta " + std::to_string(in.def.records) + " registros");
        else if (in.def.records > data.value_or(0))
            faults.push_back(bdd + " tiene " + std::to_string(data.value_or(0)) + " registros y la base cuenta " +
                             std::to_string(in.def.records));
    } catch (BasicError& e) {
        if (e.code == err::FILE_ACCESS)
            faults.push_back(bdd + " existe pero no se puede usar: no es un archivo de la carpeta (un enlace que sale "
                                   "de ella, una carpeta, ...) (error 75)");
        else
            faults.push_back(bdd + ": " + cause(e.code));
    }
    return in;
}

}  // namespace cli
