#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "diary/diary.h"
#include "diary/notes.h"
#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "rig.h"

namespace {
// A record as stored: the length word, the text, the rest of the 40 bytes.
std::string record(const std::string& file, long rec) {
    return file.substr((rec - 1) * 40, 40);
}

std::string stored(const std::string& text, const std::string& rest = "") {
    std::string r;
    r += static_cast<char>(text.size() & 0xFF);
    r += static_cast<char>(text.size() >> 8);
    r += text + rest;
    r.resize(40, '\0');
    return r;
}

// Columns 22..59 of row 11: the note field.
std::string field(const Rig& rig) { return U(T(rig.row(11)).substr(21, 38)); }

// Opens the diary on a date and plays the keys (the note dialog included).
void diary_on(Rig& rig, int y, int m, int d, std::initializer_list<std::string> keys) {
    rig.face.set_wall(y, m, d, 10, 0, 0);
    for (auto& k : keys) rig.face.key(k);
    rig.run([&] { DIARY(rig.s); });
}
}  // namespace

TEST(Diary, NoteRecordNumbers) {
    struct { int m, d, y; long rec; } cases[] = {
        {12, 21, 2026, 12216}, {1, 1, 2030, 1010}, {2, 31, 2026, 2316},
        {12, 31, 2019, 12319}, {12, 21, 2016, 12216}, {12, 21, 2027, 12217}};
    for (auto& c : cases) EXPECT_EQ(NOTEREC(c.m, c.d, c.y), c.rec) << c.m << "/" << c.d << "/" << c.y;
}

TEST(Diary, FirstNoteCreatesTheFileAndOpensAgain) {
    Rig rig;
    diary_on(rig, 2026, 12, 21, {key::ENTER, "c", "i", "t", "a", " ", "m", "e", "d", "i", "c", "o",
                                 key::ENTER, key::ESC});
    const std::string file = rig.file("INDICE.VLX");
    ASSERT_EQ(file.size(), 12216u * 40);
    EXPECT_EQ(record(file, 12216), stored("CITA MEDICO"));
    EXPECT_EQ(file.find_first_not_of('\0'), 12215u * 40);   // everything before reads empty
    EXPECT_EQ(rig.pc.files.open_count(), 0);
    EXPECT_FALSE(rig.s.st.DIARYOPEN);

    // Found again ten years earlier and later, not a year later; Esc leaves it alone.
    for (int y : {2026, 2016, 2036}) {
        Rig again;
        again.write_file("INDICE.VLX", file);
        diary_on(again, y, 12, 21, {key::ENTER});
        EXPECT_EQ(field(again), "CITA MEDICO" + std::string(27, ' ')) << y;
    }
    Rig later;
    later.write_file("INDICE.VLX", file);
    diary_on(later, 2027, 12, 21, {key::ENTER, "x", key::ESC});
    EXPECT_EQ(later.file("INDICE.VLX"), file);
    EXPECT_EQ(READNOTE(later.s, NOTEREC(12, 21, 2027)), "");
}

TEST(Diary, ShorterAndEmptyNotesKeepTheirRecord) {
    Rig rig;
    WRITENOTE(rig.s, 5123, "ABCDEFGHIJ");
    WRITENOTE(rig.s, 5123, "XY");
    std::string file = rig.file("INDICE.VLX");
    ASSERT_EQ(file.size(), 5123u * 40);
    EXPECT_EQ(record(file, 5123), stored("XY", "CDEFGHIJ"));
    EXPECT_EQ(READNOTE(rig.s, 5123), "XY");

    WRITENOTE(rig.s, 5123, "");
    EXPECT_EQ(record(rig.file("INDICE.VLX"), 5123), stored("", "XYCDEFGHIJ"));
    EXPECT_EQ(READNOTE(rig.s, 5123), "");
    // A day never given a note, before notes of later dates, and one past the end.
    EXPECT_EQ(READNOTE(rig.s, 1010), "");
    EXPECT_EQ(READNOTE(rig.s, 12319), "");
}

TEST(Diary, NotesNeverLeaveTheirFortyBytes) {
    Rig rig;
    const std::string before = stored("A") + stored("B") + stored("C");
    // Record 2 damaged: a length word of 65535 and 38 characters of text.
    std::string damaged = std::string("\xFF\xFF", 2) + std::string(38, 'Q');
    rig.write_file("INDICE.VLX", before.substr(0, 40) + damaged + before.substr(80));
    EXPECT_EQ(READNOTE(rig.s, 2), std::string(38, 'Q'));

    WRITENOTE(rig.s, 2, std::string(40, 'Z'));   // longer than a record holds
    const std::string file = rig.file("INDICE.VLX");
    ASSERT_EQ(file.size(), 120u);
    EXPECT_EQ(record(file, 1), stored("A"));
    EXPECT_EQ(record(file, 2), stored(std::string(38, 'Z')));
    EXPECT_EQ(record(file, 3), stored("C"));
}

TEST(Diary, NoteFieldTakesCapitalsAndAtMostThirtyEightCharacters) {
    Rig rig;
    rig.face.set_wall(2026, 3, 9, 10, 0, 0);
    rig.face.key(key::ENTER);
    for (int i = 0; i < 45; ++i) rig.face.type(i % 2 ? "a" : "ñ");
    rig.face.key(key::TAB).key(key::ESC);
    rig.run([&] { DIARY(rig.s); });
    std::string want;
    for (int i = 0; i < 38; ++i) want += i % 2 ? "A" : "ñ";   // ñ has no capital in the field
    EXPECT_EQ(READNOTE(rig.s, NOTEREC(3, 9, 2026)), T(want));
}

// The note is on disk, and its file closed, while the calendar waits again.
TEST(Diary, FebruaryThirtyFirstHasItsOwnRecordOnDiskAtOnce) {
    Rig rig;
    rig.face.set_wall(2026, 1, 31, 10, 0, 0);
    rig.face.key(key::PGDN).key(key::ENTER).type("x").key(key::ENTER);
    ASSERT_TRUE(rig.run([&] { DIARY(rig.s); }));
    EXPECT_NE(rig.row(10).find("║Do│Lu│Ma│Mi│Ju│Vi│Sa║"), std::string::npos) << rig.text();
    EXPECT_EQ(record(rig.file("INDICE.VLX"), 2316), stored("X"));
    EXPECT_EQ(rig.pc.files.open_count(), 0);
}

TEST(Diary, NoteLeavesOtherOpenFilesAlone) {
    Rig rig;
    const int other = rig.pc.files.open("AGENDA.BDD", 560);
    rig.pc.files.put(other, 1, "DATOS");
    diary_on(rig, 2026, 4, 2, {key::ENTER, "h", key::ENTER, key::ENTER, "i", key::ENTER, key::ESC});
    EXPECT_EQ(rig.pc.files.open_count(), 1);
    EXPECT_EQ(rig.pc.files.get(other, 1, 5), "DATOS");   // still open, still the same file
    EXPECT_EQ(READNOTE(rig.s, NOTEREC(4, 2, 2026)), "HI");
}

TEST(Diary, DiskFullGoesToTheErrorHandler) {
    Rig rig;
    rig.faults.fail_op(3, ENOSPC);   // open, get, then the write
    try {
        WRITENOTE(rig.s, 1010, "NOTA");
        FAIL() << "no error";
    } catch (BasicError& e) {
        EXPECT_EQ(e.code, 61);
    }

    // Through the dialog: the error is reported over the calendar, not over the note.
    Rig full;
    full.faults.fail_op(3, ENOSPC);
    full.face.set_wall(2026, 4, 2, 10, 0, 0);
    full.face.key(key::ENTER).type("nota").key(key::ENTER);
    EXPECT_THROW(full.run([&] { DIARY(full.s); }), BasicError);
    EXPECT_EQ(full.row(11).find("MENSAJE"), std::string::npos) << full.text();
    EXPECT_NE(full.row(10).find("║Do│Lu│Ma│Mi│Ju│Vi│Sa║"), std::string::npos) << full.text();
    EXPECT_FALSE(full.s.st.DIARYOPEN);
}
