#include <algorithm>
#include <vector>

#include "database/chosen.h"
#include "database/dbentry.h"
#include "database/dbfiles.h"
#include "database/listing.h"
#include "database/records.h"
#include "dialogs/backdrop.h"
#include "screen/basic.h"
#include "state/entries.h"
#include "state/sys.h"

namespace {
std::string trimmed(std::string_view v) { return LTRIM(RTRIM(v)); }

std::string cell(const std::string& text, long width) {
    return text + SPACE(width - static_cast<long>(text.size())) + " ";
}
}  // namespace

void PRINTLIST(Sys& s) {
    State& st = s.st;
    s.pc.files.close_all();
    LOADDEFINITION(s);
    s.pc.lprint("");
    const int n = static_cast<int>(st.NITEMS);
    const long count = static_cast<long>(st.NRECORDS);
    st.BDDFILE = st.BASENAME + ".BDD";
    std::vector<long> width(static_cast<size_t>(n) + 1, 0);
    if (count > 0) {
        dbfile::RecordReader data(s.pc.files, st.BDDFILE, count);
        for (long r = 1; r <= count; ++r) {
            std::string_view rec = data.record(r);
            for (int k = 1; k <= n; ++k)
                width[k] = std::max<long>(width[k], trimmed(dbfile::field(rec, k)).size());
        }
    }
    s.pc.files.close_all();
    LOADDEFINITION(s);
    std::string header;
    for (int k = 1; k <= n; ++k) {
        const std::string name = LTRIM(st.LINES(4 + k));
        // A name wider than every value of its field widens the column.
        width[k] = std::max<long>(width[k], static_cast<long>(name.size()));
        header += cell(name, width[k]);
    }
    s.pc.lprint(header);
    if (count > 0) {
        dbfile::RecordReader data(s.pc.files, st.BDDFILE, count);
        for (long r = 1; r <= count; ++r) {
            std::string_view rec = data.record(r);
            std::string line;
            for (int k = 1; k <= n; ++k) line += cell(trimmed(dbfile::field(rec, k)), width[k]);
            s.pc.lprint(line);
        }
    }
    BACKDROP(s);
    ENTER(MAINMENU);
}
