// The command tail: normalised and read for the "/B" switch whatever it holds,
// then the whole start-up with it (calculator, diary, one search or the main menu)
// in a folder with one database, a few keys pressed.
#include <string>

#include "dbfile/dbfiles.h"
#include "fuzz_rig.h"
#include "platform/keyboard.h"
#include "screen/basic.h"
#include "shell/command_tail.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string raw(bytes(data, size));
    const std::string tail = NORMALTAIL(raw);
    fuzz_check(tail.find('\r') == std::string::npos, "a CR in the tail");
    fuzz_check(tail.empty() || tail[0] != ' ', "a leading blank");
    for (char c : tail) fuzz_check(c < 'a' || c > 'z', "a small letter");
    BatchSwitch b;
    if (PARSEBATCH(tail, b)) {
        fuzz_check(!(b.field < 0), "a negative field number");
        fuzz_check(b.text.find(' ') == std::string::npos, "a blank in the search text");
    } else {
        fuzz_check(tail.find("/B") == std::string::npos, "a switch not seen");
    }

    FuzzRig r;
    r.s.tail = raw;
    r.run([&] {
        dbfile::write_definition(r.s.pc.files, "GENTE.IND", "NO_HAY", {"", "NOMBRE", "CIUDAD"});
        std::string f[2] = {"ANA", "LIMA"};
        r.write("GENTE.BDD", dbfile::make_record(f, 2));
        r.s.st.INDFILE = "GENTE.IND";
        dbfile::write_count(r.s.pc.files, r.s.st.INDFILE, 1);
        r.s.st = State{};
        r.s.pc.files.close_all();
    });
    for (const std::string& k : {key::ENTER, std::string("2"), std::string("+"), key::ENTER, key::ESC,
                                 key::ENTER, key::ESC, std::string("F")})
        r.face.key(k);
    r.run([&] { RUN(r.s); });
    return 0;
}
