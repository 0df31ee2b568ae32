// The definition reader over arbitrary .IND bytes beside a data file of a chosen
// length: the password, the definition, and a user who picks the database and
// searches and lists it. A damaged file is an error of the program, never a crash,
// and what is read is always a definition the program can work with.
#include "database/chosen.h"
#include "dbfile/dbfiles.h"
#include "fuzz_rig.h"
#include "platform/keyboard.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    FuzzRig r;
    // First byte: the data file's whole records (255: no data file); second: the
    // bytes of a last partial record.
    const long slots = data[0] == 255 ? 0 : data[0];
    if (data[0] != 255) r.write("FUZZ.BDD", std::string(slots * dbfile::RECSLOT + data[1], ' '));
    r.write("FUZZ.IND", bytes(data + 2, size - 2));
    State& st = r.s.st;
    st.BASENAME = "FUZZ";
    st.INDFILE = "FUZZ.IND";

    r.run([&] {
        const std::string key = dbfile::read_password(r.s.pc.files, st.INDFILE);
        fuzz_check(key.size() <= dbfile::MAXTEXT, "password longer than its slot");
    });
    r.s.pc.files.close_all();
    if (!r.raised([&] { LOADDEFINITION(r.s); })) {
        const float n = st.NITEMS, count = st.NRECORDS;
        fuzz_check(dbfile::whole(n) && n >= 1 && n <= dbfile::MAXFIELDS, "field count");
        fuzz_check(dbfile::whole(count) && count >= 0 && count <= slots, "record count");
        for (int k = 4; k <= 4 + static_cast<int>(n); ++k)
            fuzz_check(st.LINES(k).size() <= dbfile::MAXTEXT, "field name longer than its slot");
    }
    r.s.pc.files.close_all();
    fuzz_check(r.s.pc.files.open_count() == 0, "files left open");

    // The same files as a user meets them.
    FuzzRig u;
    if (data[0] != 255) u.write("FUZZ.BDD", std::string(slots * dbfile::RECSLOT + data[1], ' '));
    u.write("FUZZ.IND", bytes(data + 2, size - 2));
    for (const std::string& k : {std::string("U"), key::ENTER, key::ENTER, std::string("B"), std::string("1"),
                                 key::ENTER, std::string("A"), key::ENTER, key::ENTER, key::ESC,
                                 std::string("U"), key::ENTER, std::string("L"), std::string("P"),
                                 std::string("4"), std::string("X")})
        u.face.key(k);
    u.run([&] { RUN(u.s); });
    return 0;
}
