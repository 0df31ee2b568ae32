#include "shell/cli/csv_out.h"

#include <csv.h>

namespace cli {

void csv_row(std::string& out, const std::vector<std::string>& values, char sep) {
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string& v = values[i];
        if (i > 0) out += sep;
        // Any of the separators an import looks for, so that it finds this one again.
        const bool quote = v.find_first_of(",;\t\"\r\n") != std::string::npos || (!v.empty() && v[0] == ' ') ||
                           (v.empty() && values.size() == 1);
        if (!quote) {
            out += v;
            continue;
        }
        const size_t at = out.size();
        out.resize(at + csv_write(nullptr, 0, v.data(), v.size()));
        csv_write(out.data() + at, out.size() - at, v.data(), v.size());
    }
    out += '\n';
}

}  // namespace cli
