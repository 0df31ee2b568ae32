// The diary's notes over arbitrary INDICE.VLX bytes: a note read is at most 38
// characters; a note written reads back as written, and the file changes in that
// one record's length and text only (a file too short grows to hold the record).
#include <string>

#include "diary/notes.h"
#include "fuzz_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    // A date (month, day, year digit), or with the first byte's high bit one of
    // the first 64 records, which a short file holds; the length of the note to
    // write and its text; the rest is the notes file.
    const int month = 1 + data[0] % 12, day = 1 + data[1] % 31, year = 1990 + data[2] % 10;
    const long rec = data[0] & 0x80 ? 1 + data[1] % 64 : NOTEREC(month, day, year);
    const size_t tlen = std::min<size_t>(data[3] % 48, size - 4);
    const std::string note(reinterpret_cast<const char*>(data) + 4, tlen);
    const std::string_view file = bytes(data + 4 + tlen, size - 4 - tlen);

    FuzzRig r;
    r.write("INDICE.VLX", file);
    r.run([&] {
        fuzz_check(READNOTE(r.s, rec).size() <= 38, "a note longer than its record");
        WRITENOTE(r.s, rec, note);
        const std::string kept = note.substr(0, 38);
        fuzz_check(READNOTE(r.s, rec) == kept, "the note does not read back");
        std::string want(file);
        if (want.size() < static_cast<size_t>(rec) * 40) want.resize(static_cast<size_t>(rec) * 40, '\0');
        const size_t at = static_cast<size_t>(rec - 1) * 40;
        want[at] = static_cast<char>(kept.size());
        want[at + 1] = 0;
        want.replace(at + 2, kept.size(), kept);
        fuzz_check(r.read("INDICE.VLX") == want, "other bytes of the file changed");
    });
    fuzz_check(r.s.pc.files.open_count() == 0, "files left open");
    return 0;
}
