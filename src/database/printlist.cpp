/*
 * Prints the database as a table in two passes over the data file, because a column's width is
 * known only after all its values have been seen. The first pass measures the trimmed values, the
 * field names then widen the columns where needed, and the second pass prints with those widths.
 * With no records, the header line is printed alone.
 */
#include <algorithm>
#include <vector>

#include "database/chosen.h"
#include "database/dbentry.h"
#include "dbfile/dbfiles.h"
#include "database/listing.h"
#include "database/listtext.h"
#include "dbfile/records.h"
#include "dialogs/backdrop.h"
#include "screen/basic.h"
#include "state/entries.h"
#include "state/sys.h"

namespace {
std::string_view trimmed(std::string_view v) { return dbfile::ltrim_view(dbfile::rtrim_view(v)); }

// A column: the text, blanks up to the width, and one blank.
void cell(std::string& line, std::string_view text, long width) {
    // Text of 3 characters in a width of 5 gets 5 - 3 + 1 = 3 blanks. The width must not be less
    // than the text's length, since a negative count would turn into a huge size_t; measuring
    // values and names first ensures this.
    line += text;
    line.append(static_cast<size_t>(width - static_cast<long>(text.size())) + 1, ' ');
}
}  // namespace

void PRINTLIST(Sys& s) {
    State& st = s.st;
    s.pc.files.close_all();
    const int n = LOADDEFINITION(s).fields;
    s.pc.lprint("");
    const long count = static_cast<long>(st.NRECORDS);
    st.BDDFILE = st.BASENAME + ".BDD";
    // Fields count from 1, so entry 0 stays unused.
    std::vector<long> width(static_cast<size_t>(n) + 1, 0);
    if (count > 0) {
        dbfile::RecordReader data(s.pc.files, st.BDDFILE, count);
        for (long r = 1; r <= count; ++r) {
            std::string_view rec = data.record(r);
            for (int k = 1; k <= n; ++k)
                width[k] = std::max<long>(width[k], trimmed(dbfile::field_view(rec, k)).size());
        }
    }
    s.pc.files.close_all();
    const dbfile::Definition d = LOADDEFINITION(s);
    std::string header;
    for (int k = 1; k <= n; ++k) {
        const std::string name = LTRIM(d.names[static_cast<size_t>(k)]);
        // A name wider than every value of its field widens the column.
        width[k] = std::max<long>(width[k], static_cast<long>(name.size()));
        cell(header, name, width[k]);
    }
    s.pc.lprint(header);
    if (count > 0) {
        dbfile::RecordReader data(s.pc.files, st.BDDFILE, count);
        std::string line;   // every line is built here
        for (long r = 1; r <= count; ++r) {
            std::string_view rec = data.record(r);
            line.clear();
            for (int k = 1; k <= n; ++k) cell(line, trimmed(dbfile::field_view(rec, k)), width[k]);
            s.pc.lprint(line);
        }
    }
    BACKDROP(s);
    ENTER(MAINMENU);
}
