// Deleting and modifying records.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "db_rig.h"

namespace {
const std::vector<std::vector<std::string>> THREE = {{"UNO"}, {"DOS"}, {"TRES"}};

// Opens GENTE (three records), chooses "ELIMINA", passes the warning.
DbRig& to_delete(DbRig& r) {
    r.make("GENTE", "NO_HAY", {"NOMBRE"}, THREE);
    // The first ENTER picks GENTE, the only database in the list, and the second dismisses the
    // warning. The script stops at the prompt for the record number, and the rig is returned so
    // that each test can chain its own answer.
    return r.k("U").k(key::ENTER).k("E").k(key::ENTER);
}
}  // namespace

TEST(DbDelete, FirstAndLastRecord) {
    struct Case {
        const char* number;
        std::vector<std::string> left;   // records 1 .. count afterwards
        const char* stale;               // what the third slot then holds
    };
    // Deleting moves every later record down one slot and clears nothing. Deleting 1 turns UNO,
    // DOS, TRES into DOS, TRES, TRES; deleting 3 moves nothing, so TRES stays in its slot. The
    // third slot is therefore stale in each case, and only the count of 2 says so.
    const Case cases[] = {
        {"1", {"DOS", "TRES"}, "TRES"},
        {"2", {"UNO", "TRES"}, "TRES"},
        {"3", {"UNO", "DOS"}, "TRES"},
    };
    for (const Case& c : cases) {
        DbRig r;
        // No key follows the A that confirms, so the result message is still on the screen when it
        // is checked.
        to_delete(r).line(c.number).k("A");
        r.go();
        EXPECT_TRUE(r.shows("REGISTRO ELIMINADO,")) << c.number << "\n" << r.text();
        EXPECT_TRUE(r.shows("BASE REORDENADA"));
        EXPECT_EQ(r.count("GENTE.IND"), 2);
        ASSERT_EQ(r.file("GENTE.BDD").size(), 3u * 560);   // keeps its length
        for (size_t i = 0; i < c.left.size(); ++i)
            EXPECT_EQ(r.slot("GENTE.BDD", i + 1), DbRig::record({c.left[i]})) << c.number;
        EXPECT_EQ(r.slot("GENTE.BDD", 3), DbRig::record({c.stale}));
    }
}

TEST(DbDelete, InvalidNumbersChangeNothing) {
    // With three records, 4 is the first number past the end, while 1.5 lies within the range but
    // is not a whole number.
    for (const char* n : {"4", "-1", "1.5", "99999"}) {
        DbRig r;
        to_delete(r).line(n);
        r.go();
        EXPECT_TRUE(r.shows("INVALIDO")) << n << "\n" << r.text();
        EXPECT_EQ(r.count("GENTE.IND"), 3);
    }
    DbRig e;   // an empty database has no record to name
    e.make("VACIA", "NO_HAY", {"NOMBRE"});
    e.k("U").k(key::ENTER).k("E").k(key::ENTER).line("1");
    e.go();
    EXPECT_TRUE(e.shows("INVALIDO")) << e.text();
    EXPECT_EQ(e.count("VACIA.IND"), 0);
    EXPECT_FALSE(e.pc.files.exists("VACIA.BDD"));
    DbRig r;   // 0 or nothing: back to the database menu
    to_delete(r).line("");
    r.go();
    EXPECT_TRUE(r.shows("AGREGA REGISTROS")) << r.text();
    DbRig q;   // rejected: the number again
    to_delete(q).line("2").k("R");
    q.go();
    EXPECT_TRUE(q.shows("INGRESE EL NRO DE REGISTRO")) << q.text();
    EXPECT_EQ(q.count("GENTE.IND"), 3);
    EXPECT_TRUE(q.shows("ESC-CANCELA"));
}

// The script ends before the warning is acknowledged, which leaves it on the screen.
TEST(DbDelete, WarningComesFirst) {
    DbRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE"}, THREE);
    r.k("U").k(key::ENTER).k("E");
    r.go();
    EXPECT_TRUE(r.shows("ADVERTENCIA !!!")) << r.text();
    EXPECT_TRUE(r.shows("(CAMBIARAN LOS NUMEROS DESDE ESE REGISTRO EN ADELANTE)"));
}

TEST(DbDelete, OnlyRecordThenEmptyAndAddingReusesTheStaleSlot) {
    DbRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE"}, {{"UNO"}});
    // The last ENTER closes the result message, so the M that follows reaches the database menu.
    r.k("U").k(key::ENTER).k("E").k(key::ENTER).line("1").k("A").k(key::ENTER);
    r.k("M");
    r.go();
    EXPECT_EQ(r.count("GENTE.IND"), 0);
    EXPECT_TRUE(r.shows("NO HAY REGISTROS INGRESADOS !!!")) << r.text();

    DbRig q;
    // After the delete the count is 2 but the file still has three slots. The add writes to slot
    // count + 1 = 3, over the stale TRES, so the file stays at 1680 bytes.
    to_delete(q).line("1").k("A").k(key::ENTER).k("A").line("cuatro").k("A");
    q.go();
    EXPECT_EQ(q.count("GENTE.IND"), 3);
    EXPECT_EQ(q.slot("GENTE.BDD", 3), DbRig::record({"CUATRO"}));
    EXPECT_EQ(q.file("GENTE.BDD").size(), 3u * 560);
}

TEST(DbModify, ReplacesOneRecordAndRefusesNumbersOutside) {
    DbRig r;
    r.make("CLIENTES", "NO_HAY", {"NOMBRE"}, THREE);
    r.k("U").k(key::ENTER).k("M");
    r.go();
    EXPECT_TRUE(r.shows("MODIFICACION DE DATOS DE : CLIENTES")) << r.text();

    DbRig q;
    q.make("CLIENTES", "NO_HAY", {"NOMBRE"}, THREE);
    // The number equal to the count is the highest one accepted, and the form opens on it.
    q.k("U").k(key::ENTER).k("M").line("3");
    q.go();
    EXPECT_TRUE(q.shows("ESC CANCELA REGISTRO  3")) << q.text();

    // A fraction below 1 such as .5 is refused as invalid; it is not taken for the empty answer,
    // which goes back to the menu.
    for (const char* n : {"4", "-1", ".5"}) {
        DbRig x;
        x.make("CLIENTES", "NO_HAY", {"NOMBRE"}, THREE);
        x.k("U").k(key::ENTER).k("M").line(n);
        x.go();
        EXPECT_TRUE(x.shows("INVALIDO")) << n << "\n" << x.text();
        EXPECT_EQ(x.file("CLIENTES.BDD").size(), 3u * 560) << n;
        EXPECT_EQ(x.count("CLIENTES.IND"), 3) << n;
    }

    DbRig m;   // modify 2, then add: the new record goes to the end
    m.make("CLIENTES", "NO_HAY", {"NOMBRE"}, THREE);
    // Accepting the change returns to the database menu, so the next A there starts an add. Its
    // slot comes from the count, 3 + 1 = 4, and not from the record just modified, which would
    // have overwritten TRES in slot 3.
    m.k("U").k(key::ENTER).k("M").line("2").line("nuevo").k("A").k("A").line("otro").k("A");
    m.go();
    EXPECT_EQ(m.slot("CLIENTES.BDD", 2), DbRig::record({"NUEVO"}));
    EXPECT_EQ(m.slot("CLIENTES.BDD", 4), DbRig::record({"OTRO"}));
    EXPECT_EQ(m.slot("CLIENTES.BDD", 3), DbRig::record({"TRES"}));
    EXPECT_EQ(m.count("CLIENTES.IND"), 4);
}

TEST(DbModify, NothingToModifyAndEmptyNumber) {
    DbRig r;
    r.make("VACIA", "NO_HAY", {"NOMBRE"});
    r.k("U").k(key::ENTER).k("M");
    r.go();
    EXPECT_TRUE(r.shows("NO HAY REGISTROS INGRESADOS !!!")) << r.text();
    DbRig q;
    q.make("CLIENTES", "NO_HAY", {"NOMBRE"}, THREE);
    q.k("U").k(key::ENTER).k("M").line("");
    q.go();
    EXPECT_TRUE(q.shows("AGREGA REGISTROS")) << q.text();
}

// The whole life of a database through the menus, both files byte for byte.
TEST(DbRoundTrip, CreateAddModifyDelete) {
    DbRig r;
    r.k("C").line("2").line("nombre").line("tel").k("A").line("gente").k("A").k("N");
    r.k("U").k(key::ENTER).k("A");
    // Only the first element names its type; the list takes its element type from it, which lets
    // the others be plain braces.
    for (auto [name, tel] : {std::pair{"ana", "1"}, {"luis", "1"}, {"eva", "3"}})
        r.line(name).line(tel).k("A");
    // Record 2 changes from LUIS, 1 to BEA, 2. Deleting record 1 then moves BEA and EVA down,
    // leaving BEA, EVA and a stale second EVA under a count of 2.
    r.k(key::ESC).k("U").k("M").line("2").line("bea").line("2").k("A");
    r.k("E").k(key::ENTER).line("1").k("A").k(key::ENTER);
    r.go();
    EXPECT_TRUE(r.shows("AGREGA REGISTROS")) << r.text();
    // Values in the definition start 128 bytes apart, with zeros filling the gap. The last one is
    // not padded, so this file ends at 5 * 128 + 5 = 645 bytes.
    auto slot = [](const std::string& value) { return value + std::string(128 - value.size(), '\0'); };
    // This is 2.0 as a little-endian float, used for both the field count and the record count.
    // The explicit length is required: the literal starts with a zero byte and would otherwise
    // give an empty string.
    const std::string two("\0\0\0\x40", 4);
    EXPECT_EQ(r.file("GENTE.IND"), slot(std::string("\x06\0NO_HAY", 8)) + slot(two) + slot(two) +
                                       slot(std::string(2, '\0')) +
                                       slot(std::string("\x06\0NOMBRE", 8)) +
                                       std::string("\x03\0TEL", 5));
    EXPECT_EQ(r.file("GENTE.BDD"), DbRig::record({"BEA", "2"}) + DbRig::record({"EVA", "3"}) +
                                       DbRig::record({"EVA", "3"}));
}

// At 16,777,216 records (a sparse data file of that many slots) an add is refused
// before its form, and the database menu comes back with nothing written; one
// record below, the last one is taken and then the add is refused.
TEST(DbAdd, AFullDatabaseRefusesTheAddBeforeTheForm) {
    struct Case {
        float count;
        const char* keys;   // after "A" in the database menu
        bool acknowledged;
    };
    // 16777216 is 2^24, where a float stops telling neighbouring whole numbers apart: adding 1
    // gives the same value back, so the count could not grow. From 16777215 one more add still
    // counts exactly.
    const Case cases[] = {{16777216.0f, "", false},
                          {16777216.0f, "\r", true},
                          {16777215.0f, "ultimo\rA", false}};
    for (const Case& c : cases) {
        DbRig r;
        r.make("GENTE", "NO_HAY", {"NOMBRE"}, {{"UNO"}});
        // The count is written directly, since adding that many records through the menus is not
        // practical.
        dbfile::write_count(r.s.pc.files, "GENTE.IND", c.count);
        r.pc.files.close_all();
        // The cast comes before the multiplication because the product, about 9.4 GB, exceeds 32
        // bits, and a float would round 16777215 * 560.
        const off_t size = static_cast<off_t>(c.count) * 560;
        // The data file must be as long as the count claims, or the add would be reported as
        // damage (number 75) instead of a full database. Extending it this way reads back as
        // zeros.
        ASSERT_EQ(::truncate((r.dir + "/GENTE.BDD").c_str(), size), 0);
        r.k("U").k(key::ENTER).k("A").t(c.keys);
        r.go();
        r.pc.files.close_all();
        // One expected value serves all the cases: two start there and are refused, the third gets
        // there by its single accepted add.
        EXPECT_EQ(r.count("GENTE.IND"), 16777216.0f) << c.keys;
        EXPECT_FALSE(r.shows("CAMPO 1")) << c.keys;
        if (c.acknowledged) {
            EXPECT_TRUE(r.shows("AGREGA REGISTROS")) << r.text();
            EXPECT_FALSE(r.shows("COMPLETA"));
        } else {
            EXPECT_TRUE(r.shows("LA BASE DE DATOS ESTA COMPLETA")) << r.text();
            EXPECT_TRUE(r.shows("NO ADMITE MAS REGISTROS"));
        }
        // An unchanged length shows that the refused add appended nothing.
        if (c.count == 16777216.0f) {
            EXPECT_EQ(std::filesystem::file_size(r.dir + "/GENTE.BDD"), static_cast<uintmax_t>(size));
        } else {
            std::ifstream in(r.dir + "/GENTE.BDD", std::ios::binary);
            // Slots are numbered from 1, so record 16777216 starts after 16777215 whole records.
            // Only these 560 bytes are read, not the whole file.
            in.seekg(static_cast<std::streamoff>(16777215) * 560);
            std::string last(560, '\0');
            in.read(last.data(), 560);
            EXPECT_EQ(last, DbRig::record({"ULTIMO"}));
        }
    }
}
