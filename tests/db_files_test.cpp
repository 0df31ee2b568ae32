// The two files of a database, byte for byte, and what a damaged one does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "database/chosen.h"
#include "dbfile/dbfiles.h"
#include "dbfile/records.h"
#include "platform/basic_error.h"
#include "rig.h"

namespace {
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s += static_cast<char>(c);
    return s;
}
// Copies the float as it lies in memory, so on a little-endian machine 1.0f gives 00 00 80 3F, the
// bytes the definition tests expect at offset 128.
std::string fbytes(float v) {
    std::string b(4, '\0');
    std::memcpy(b.data(), &v, 4);
    return b;
}
// The high length byte is fixed at 0, so this holds only for texts under 256 bytes. NO_HAY becomes
// 06 00 and six letters, 8 bytes in all.
std::string text(const std::string& t) {
    return bytes({static_cast<int>(t.size()), 0}) + t;
}
// Gives the code of a BasicError, or 0 when f returns normally. An exception of another type
// passes through and fails the test.
int raised(const std::function<void()>& f) {
    try {
        f();
    } catch (BasicError& e) {
        return e.code;
    }
    return 0;
}
// A record whose field 1 names it, for following records as they move.
std::string rec(int i) {
    std::string f[1] = {"R" + std::to_string(i)};
    return dbfile::make_record(f, 1);
}
}  // namespace

TEST(DbFiles, OneFieldDefinitionIs520Bytes) {
    Rig rig;
    // Element 0 of the list is a blank and is not counted as a field: two elements give a field
    // count of 1, and the first name lands at offset 512.
    dbfile::write_definition(rig.s.pc.files, "CLIENTES.IND", "NO_HAY", {"", "NOMBRE"});
    const std::string f = rig.file("CLIENTES.IND");
    ASSERT_EQ(f.size(), 520u);
    EXPECT_EQ(f.substr(0, 8), text("NO_HAY"));
    EXPECT_EQ(f.substr(128, 4), bytes({0, 0, 0x80, 0x3F}));
    EXPECT_EQ(f.substr(256, 4), bytes({0, 0, 0, 0}));
    EXPECT_EQ(f.substr(384, 2), bytes({0, 0}));
    EXPECT_EQ(f.substr(512), text("NOMBRE"));
}

TEST(DbFiles, FourteenFieldsEndAfterTheLastName) {
    Rig rig;
    std::vector<std::string> names = {""};
    for (int k = 1; k <= 14; ++k) names.push_back("F" + std::to_string(k));
    dbfile::write_definition(rig.s.pc.files, "big.ind", "CLAVE", names);
    const std::string f = rig.file("BIG.IND");   // created in capitals
    // Seventeen 128-byte slots come before the last name: password, two counts, a blank and
    // thirteen names. The last one takes only its 2 length bytes and the 3 of F14, so the file
    // ends at 2181.
    ASSERT_EQ(f.size(), 17u * 128 + 2 + 3);
    for (int k = 1; k <= 14; ++k)
        EXPECT_EQ(f.substr((4 + k - 1) * 128, 2 + names[k].size()), text(names[k])) << k;
    EXPECT_EQ(f.substr(128, 4), fbytes(14));
}

TEST(DbFiles, ReplacedDefinitionKeepsTheOldBytesBehindTheNewLastName) {
    Rig rig;
    std::vector<std::string> old = {"", "UNO", "DOS", "TRES", "CUATRO"};
    dbfile::write_definition(rig.s.pc.files, "A.IND", "NO_HAY", old);
    const std::string before = rig.file("A.IND");
    // The four-name file is 7 * 128 + 2 + 6 = 904 bytes long, while the new definition ends at
    // 520. The length must stay 904.
    dbfile::write_definition(rig.s.pc.files, "A.IND", "X", {"", "NOMBRE"});
    const std::string after = rig.file("A.IND");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 3), text("X"));
    // Only the 3 bytes of the new password are replaced, so the old letters after the first remain
    // in the slot. The length of 1 keeps them out of the value.
    EXPECT_EQ(after.substr(3, 125), before.substr(3, 125));   // rest of slot 1 untouched
    EXPECT_EQ(after.substr(512, 8), text("NOMBRE"));
    EXPECT_EQ(after.substr(520), before.substr(520));
    rig.s.st.INDFILE = "A.IND";
    LOADDEFINITION(rig.s);
    // DOS, TRES and CUATRO are still in the file; the field count of 1 is what keeps them from
    // being loaded.
    EXPECT_EQ(rig.s.st.NITEMS, 1);
    EXPECT_EQ(rig.s.st.LINES(5), "NOMBRE");
}

TEST(DbFiles, RecordFieldsAreFortyBytesBlankFilled) {
    // One field too short, one too long and one empty: the 45 letters are cut to 40, and the
    // eleven fields not given are blank, so a record is 14 * 40 = 560 bytes whatever the database
    // uses.
    std::string f[3] = {"ANA", std::string(45, 'Z'), ""};
    const std::string r = dbfile::make_record(f, 3);
    ASSERT_EQ(r.size(), 560u);
    EXPECT_EQ(r.substr(0, 40), "ANA" + std::string(37, ' '));
    EXPECT_EQ(r.substr(40, 40), std::string(40, 'Z'));
    EXPECT_EQ(r.substr(80), std::string(480, ' '));
    EXPECT_EQ(dbfile::field_view(r, 1), "ANA" + std::string(37, ' '));
    EXPECT_EQ(dbfile::text_bytes("NO_HAY"), text("NO_HAY"));
    // With its two length bytes this text needs 129 bytes, one more than a slot holds.
    EXPECT_EQ(raised([] { dbfile::text_bytes(std::string(127, 'A')); }), 50);
}

// A file made elsewhere: stale bytes after each value are never interpreted.
TEST(DbFiles, ReadsADefinitionWithForeignBytesBehindItsValues) {
    Rig rig;
    // The filler is neither zero nor blank, so a reader that went past the end of a value would
    // return visibly wrong data.
    std::string f(4 * 128, '\xEE');
    auto put = [&](long slot, const std::string& v) { f.replace((slot - 1) * 128, v.size(), v); };
    put(1, text("SECRETO"));
    put(2, fbytes(1));
    put(3, fbytes(2));
    put(4, text(""));
    f += text("NOMBRE");
    rig.write_file("OTRA.IND", f);
    // Two records, to agree with the count of 2 in slot 3; a count larger than the data file holds
    // is treated as damage.
    rig.write_file("OTRA.BDD", rec(1) + rec(2));
    rig.s.st.BASENAME = "OTRA";
    rig.s.st.INDFILE = "OTRA.IND";
    LOADDEFINITION(rig.s);
    EXPECT_EQ(rig.s.st.NITEMS, 1);
    EXPECT_EQ(rig.s.st.NRECORDS, 2);
    EXPECT_EQ(rig.s.st.LINES(4), "");
    EXPECT_EQ(rig.s.st.LINES(5), "NOMBRE");
    EXPECT_EQ(dbfile::read_password(rig.s.pc.files, "otra.ind"), "SECRETO");
}

TEST(DbFiles, DamagedDefinitionIsRefusedAndLeftAlone) {
    struct Case {
        const char* what;
        float fields, count;
        int namelen;        // length bytes of the last name
        long cut;           // bytes removed from the end
    };
    const Case cases[] = {
        {"no fields", 0, 0, 6, 0},          {"fifteen fields", 15, 0, 6, 0},
        {"fractional fields", 1.5f, 0, 6, 0}, {"negative count", 1, -1, 6, 0},
        {"fractional count", 1, 2.5f, 6, 0}, {"count not a number", 1, NAN, 6, 0},
        {"infinite count", 1, INFINITY, 6, 0}, {"name beyond its slot", 1, 0, 200, 0},
        {"name beyond the file", 1, 0, 9, 0}, {"file cut short", 1, 0, 6, 300},
    };
    // Each row spoils one thing in an otherwise valid 520-byte file, so a refusal can be traced to
    // that one check.
    for (const Case& c : cases) {
        Rig rig;
        std::string f(4 * 128, '\0');
        f.replace(0, 8, text("NO_HAY"));
        f.replace(128, 4, fbytes(c.fields));
        f.replace(256, 4, fbytes(c.count));
        // The length is stored low byte first. 200 cannot fit in a 128-byte slot; 9 would fit, but
        // only 6 bytes follow it in the file.
        f += bytes({c.namelen & 0xFF, c.namelen >> 8}) + "NOMBRE";
        // A cut of 300 leaves 220 bytes, which ends the file before the record count at offset
        // 256.
        f.resize(f.size() - c.cut);
        rig.write_file("MALA.IND", f);
        rig.s.st.INDFILE = "MALA.IND";
        EXPECT_EQ(raised([&] { LOADDEFINITION(rig.s); }), dbfile::DAMAGED) << c.what;
        rig.pc.files.close_all();
        EXPECT_EQ(rig.file("MALA.IND"), f) << c.what;
    }
    Rig rig;
    rig.s.st.INDFILE = "NADA.IND";
    // A missing file raises 53, not DAMAGED, and the attempt to load it must not create it.
    EXPECT_EQ(raised([&] { LOADDEFINITION(rig.s); }), 53);
    EXPECT_FALSE(rig.pc.files.exists("NADA.IND"));
    // The password is read without LOADDEFINITION, so its length needs a check of its own: 200
    // bytes claimed, one present.
    rig.write_file("CORTA.IND", bytes({200, 0, 'A'}));
    EXPECT_EQ(raised([&] { dbfile::read_password(rig.s.pc.files, "CORTA.IND"); }), dbfile::DAMAGED);
}

TEST(DbFiles, RecordsReadInBlocksAreTheRecordsInOrder) {
    for (int per : {1, 2, 3, dbfile::BLOCK_RECORDS}) {
        Rig rig;
        std::string data;
        for (int i = 1; i <= 7; ++i) data += rec(i);
        data += rec(99);   // a stale slot behind the count
        rig.write_file("D.BDD", data);
        // Seven records do not divide evenly by 2 or 3, so the last block is a short one: with 3
        // per block, record 7 is alone in it.
        dbfile::RecordReader rd(rig.s.pc.files, "D.BDD", 7, per);
        for (int i = 1; i <= 7; ++i) EXPECT_EQ(rd.record(i), rec(i)) << per << " " << i;
    }
}

// Every block size and every record: the records after k move down one slot, the
// last slot keeps the old last record, and the file keeps its length.
TEST(DbFiles, DeletingMovesTheFollowingRecordsDown) {
    const int N = 7;
    // Blocks of N - 1 and N records end at the last slot and just before it.
    for (int per : {1, 2, 3, 4, N - 1, N, dbfile::BLOCK_RECORDS}) {
        // The last round, k = N, has no record behind it to move, and the file must come out
        // unchanged.
        for (int k = 1; k <= N; ++k) {
            Rig rig;
            std::string data;
            for (int i = 1; i <= N; ++i) data += rec(i);
            rig.write_file("D.BDD", data);
            dbfile::move_down(rig.s.pc.files, "D.BDD", k, N, per);
            const std::string after = rig.file("D.BDD");
            ASSERT_EQ(after.size(), data.size());
            // For k = 3, slots 1 and 2 keep R1 and R2, and slots 3 to 6 now hold R4 to R7.
            for (int i = 1; i < N; ++i)
                EXPECT_EQ(after.substr((i - 1) * 560, 560), rec(i < k ? i : i + 1))
                    << "per " << per << " k " << k << " slot " << i;
            // R7 is then in the file twice. move_down changes no count, so the second copy drops
            // out only once the count in the definition is lowered.
            EXPECT_EQ(after.substr((N - 1) * 560), rec(N));
        }
    }
}

// The new definition takes the place of the old entry, whatever its case, and a
// leftover of a replacement cut short neither stays nor lends it bytes.
TEST(DbFiles, ReplacingKeepsTheOldEntryAndLeavesNoTemporaryFile) {
    Rig rig;
    // A.IND serves only to produce valid bytes for the lower-case file, and is removed below so
    // that the directory listing shows just what the replacement leaves.
    dbfile::write_definition(rig.s.pc.files, "A.IND", "NO_HAY", {"", "UNO", "DOS"});
    rig.write_file("gente.ind", rig.file("A.IND"));
    // Longer than the 645 bytes of the old definition, so any of it carried over would show in the
    // final size.
    rig.write_file("GENTE.$$$", std::string(4000, 'Z'));
    std::filesystem::remove(rig.dir + "/A.IND");
    dbfile::write_definition(rig.s.pc.files, "GENTE.IND", "CLAVE", {"", "NOMBRE"});
    EXPECT_EQ(rig.names(), std::vector<std::string>{"gente.ind"});
    EXPECT_EQ(rig.file("gente.ind").size(), 5u * 128 + 2 + 3);   // the old length
    EXPECT_EQ(dbfile::read_password(rig.s.pc.files, "GENTE.IND"), "CLAVE");
}
