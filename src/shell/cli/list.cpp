#include "shell/cli/list.h"

#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "shell/cli/inspect.h"
#include "shell/cli/values.h"

namespace cli {

int list_bases(Store& st, Io& io) {
    std::string out;
    for (const std::string& base : st.bases()) {
        // A reader's lock for the moment of the read, when it can have one: a
        // database a program holds for its writes is read as it stands.
        const Inspection in = inspect(st, base, Look::AT_ONCE);
        out += U(base);
        if (!in.faults.empty()) {
            out += "\tdanada: " + in.faults.front() + "\n";
            continue;
        }
        const size_t n = in.def.names.size();
        out += "\t" + std::to_string(n) + (n == 1 ? " campo" : " campos");
        out += "\t" + std::to_string(in.def.records) + (in.def.records == 1 ? " registro" : " registros");
        out += in.def.has_key() ? "\tcon clave" : "\tsin clave";
        for (const std::string& name : in.def.names) out += "\t" + shown_cp(name);
        out += "\n";
    }
    io.out(out);
    return 0;
}

}  // namespace cli
