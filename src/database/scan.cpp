#include "database/scan.h"

#include "database/dbfiles.h"
#include "database/records.h"
#include "platform/cp437.h"
#include "screen/basic.h"
#include "state/sys.h"

bool MATCHES(std::string_view value, std::string_view text) {
    return value.find(text) != std::string_view::npos;
}

namespace {
// A field line: name, " : ", the value without its trailing blanks, and the rule
// in column 50 (on the next line when the text reaches past column 49).
void field_line(Screen& scr, const std::string& name, const std::string& value) {
    const std::string text = name + " : " + RTRIM(value);
    scr.print(text, false);
    if (text.size() >= 50) {
        scr.print("", true);
        scr.print(SPACE(49), false);
    } else {
        scr.print(SPACE(49 - static_cast<long>(text.size())), false);
    }
    scr.print(T("║"), true);
}
}  // namespace

void SCANLIST(Sys& s, double f, const std::string& text) {
    State& st = s.st;
    Screen& scr = s.pc.screen;
    const int n = static_cast<int>(st.NFIELDS);
    // A field number the database does not have finds nothing.
    const bool valid = dbfile::whole(f) && f >= 1 && f <= n;
    st.BDDFILE = st.BASENAME + ".BDD";
    s.pc.files.close_all();
    scr.view_print();
    scr.color(7, 0);
    scr.cls();
    dbfile::RecordReader data(s.pc.files, st.BDDFILE, static_cast<long>(st.NRECORDS));
    scr.print("REGISTROS : " + dbfile::num(st.NRECORDS), true);
    st.MATCHCOUNT = 0;
    const long count = static_cast<long>(st.NRECORDS);
    for (long i = 1; i <= count; ++i) {
        std::string_view rec = data.record(i);
        if (!valid || !MATCHES(dbfile::field(rec, static_cast<int>(f)), text)) continue;
        st.RECORD = std::string(rec);
        st.MATCHCOUNT = st.MATCHCOUNT + 1;
        scr.print("---- REGISTRO : " + dbfile::num(static_cast<float>(i)) + STRING(30, '-') +
                      T("█"),
                  true);
        for (int j = 1; j <= n; ++j) field_line(scr, st.LINES(4 + j), dbfile::field(rec, j));
        s.pc.changed();
    }
    if (st.MATCHCOUNT > 0) scr.print(STRING(80, '-'), true);
    s.pc.changed();
}
