/*
 * Lists on the full screen the records whose chosen field contains a text, and leaves their number
 * in MATCHCOUNT. Records are read in order and tested on that one field; a match is copied to
 * RECORD and printed with all its fields, so RECORD ends as the last match. The definition is not
 * loaded here: the counts and field names must already be in the state.
 */
#include "database/scan.h"

#include "database/dbfiles.h"
#include "database/listtext.h"
#include "database/records.h"
#include "platform/cp437.h"
#include "screen/basic.h"
#include "state/sys.h"

// Upper and lower case differ, and an empty text is found in every value.
bool MATCHES(std::string_view value, std::string_view text) {
    return value.find(text) != std::string_view::npos;
}

namespace {
constexpr std::string_view BLANKS = "                                                 ";   // 49
static_assert(BLANKS.size() == 49);

// A field line: name, " : ", the value without its trailing blanks, and the rule
// in column 50 (on the next line when the text reaches past column 49).
void field_line(Screen& scr, std::string& text, const std::string& name, std::string_view value,
                const std::string& rule) {
    text.assign(name);
    text += " : ";
    text += dbfile::rtrim_view(value);
    scr.print(text, false);
    // A text of 20 characters gets 29 blanks, which puts the rule in column 50. From 50 characters
    // on, the line is ended and 49 blanks lead to the rule on the next.
    if (text.size() >= 50) {
        scr.print("", true);
        scr.print(BLANKS, false);
    } else {
        scr.print(BLANKS.substr(0, 49 - text.size()), false);
    }
    scr.print(rule, true);
}
}  // namespace

void SCANLIST(Sys& s, double f, const std::string& text) {
    State& st = s.st;
    Screen& scr = s.pc.screen;
    const int n = static_cast<int>(st.NFIELDS);
    // A field number the database does not have finds nothing.
    const bool valid = dbfile::whole(f) && f >= 1 && f <= n;
    // The 1 merely keeps the index in range; the loop tests valid before it looks at the field.
    const int field = valid ? static_cast<int>(f) : 1;
    st.BDDFILE = st.BASENAME + ".BDD";
    s.pc.files.close_all();
    scr.view_print();
    scr.color(7, 0);
    scr.cls();
    dbfile::RecordReader data(s.pc.files, st.BDDFILE, static_cast<long>(st.NRECORDS));
    scr.print("REGISTROS : " + dbfile::num(st.NRECORDS), true);
    st.MATCHCOUNT = 0;
    const long count = static_cast<long>(st.NRECORDS);
    const std::string rule = T("║"), tail = STRING(30, '-') + T("█");
    std::string line;   // every line is built here
    for (long i = 1; i <= count; ++i) {
        std::string_view rec = data.record(i);
        if (!valid || !MATCHES(dbfile::field_view(rec, field), text)) continue;
        st.RECORD.assign(rec);
        st.MATCHCOUNT = st.MATCHCOUNT + 1;
        line.assign("---- REGISTRO : ");
        dbfile::append_num(line, i);
        line += tail;
        scr.print(line, true);
        for (int j = 1; j <= n; ++j)
            field_line(scr, line, st.LINES(4 + j), dbfile::field_view(rec, j), rule);
        s.pc.changed();
    }
    if (st.MATCHCOUNT > 0) scr.print(STRING(80, '-'), true);
    s.pc.changed();
}
