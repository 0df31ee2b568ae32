// zorante --check: what it finds in damaged databases, one line a fault and a
// summary, and that it writes nothing, not even a repair.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cli_rig.h"
#include "dbfile/journal.h"
#include "dbfile/records.h"

namespace {
// Each record takes 560 bytes, room for 14 fields of 40, and only two are named here. The damage
// below counts its offsets from this layout.
void gente(CliRig& r) { r.make("GENTE", "NO_HAY", {"NOMBRE", "TEL"}, {{"ANA", "1"}, {"EVA", "2"}, {"LIA", "3"}}); }
}  // namespace

TEST(CliCheck, FaultsOneALineAndNothingWritten) {
    struct Case {
        std::string what;
        std::function<void(CliRig&)> damage;
        std::string out;
    };
    // Overwrites bytes without changing the length of the definition. Its places are 128 bytes
    // apart: offset 128 is place 2, the field count, and 256 is place 3, the record count. Place
    // 6, the second field name, starts at 640, so a file cut to 642 bytes keeps two bytes of it.
    auto slot = [](CliRig& r, size_t at, const std::string& bytes) {
        std::string f = r.file("GENTE.IND");
        f.replace(at, bytes.size(), bytes);
        r.write_file("GENTE.IND", f);
    };
    const Case cases[] = {
        {"sound", [](CliRig&) {}, "GENTE: bien\n1 base revisada, todas bien\n"},
        {"fifteen fields", [&](CliRig& r) { slot(r, 128, dbfile::number_bytes(15)); },
         "GENTE.IND: la cantidad de campos es 15, debe ser de 1 a 14\n1 base revisada, 1 con fallas\n"},
        {"half a record", [&](CliRig& r) { slot(r, 256, dbfile::number_bytes(2.5f)); },
         "GENTE.IND: la cantidad de registros es 2.5, debe ser un entero de 0 a 16777216\n"
         "1 base revisada, 1 con fallas\n"},
        {"count past the data", [&](CliRig& r) { slot(r, 256, dbfile::number_bytes(4)); },
         "GENTE.BDD tiene 3 registros y la base cuenta 4\n1 base revisada, 1 con fallas\n"},
        {"a name cut short", [](CliRig& r) { r.write_file("GENTE.IND", r.file("GENTE.IND").substr(0, 642)); },
         "GENTE.IND: el nombre del campo 2 (lugar 6) no se puede leer\n1 base revisada, 1 con fallas\n"},
        {"control codes in fields",
         [](CliRig& r) {
             std::string d = r.file("GENTE.BDD");
             // Record 2 starts at 560 and its field 2 at 40 within it, so this is the second byte
             // of TEL.
             d[560 + 40 + 1] = '\x07';     // record 2, field 2
             // The sixth byte of NOMBRE, after the three letters of LIA: a field is checked over
             // its whole width, not just its text.
             d[1120 + 5] = '\0';           // record 3, field 1
             d[1120 + 300] = '\x01';       // record 3, field 8: past the fields, no one reads it
             r.write_file("GENTE.BDD", d);
         },
         "GENTE.BDD: registro 2, campo 2 (TEL): el byte 0x07 no es texto\n"
         "GENTE.BDD: registro 3, campo 1 (NOMBRE): el byte 0x00 no es texto\n"
         "1 base revisada, 1 con fallas\n"},
        {"leftovers",
         [](CliRig& r) {
             // A delete of record 1 out of 3, stopped after the records moved and before the count
             // changed.
             dbfile::write_journal(r.pc.files, "GENTE", 1, 3);
             dbfile::move_down(r.pc.files, "GENTE.BDD", 1, 3);
             r.pc.files.close_all();
             r.write_file("GENTE.$$$", "half a definition");
         },
         "queda GENTE.JNL de un borrado interrumpido (se deshace al abrir la base)\n"
         "queda GENTE.$$$ de una creacion interrumpida (no se usa; se puede borrar)\n"
         "1 base revisada, 1 con fallas\n"},
    };
    for (const Case& c : cases) {
        CliRig r;
        gente(r);
        c.damage(r);
        // Taken after the damage, so the comparison below also catches a journal that was undone
        // or a leftover that was removed.
        const auto before = r.files();
        // The sound case must stay first: a case expects status 0 when its output equals that
        // one's, and 1 otherwise.
        EXPECT_EQ(r.cli({"--check", "GENTE"}), c.out == cases[0].out ? 0 : 1) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.files(), before) << c.what;
    }
}

TEST(CliCheck, EveryDatabaseOfTheFolder) {
    CliRig r;
    gente(r);
    r.make("AMIGOS", "CLAVE", {"NOMBRE"});   // a password is no obstacle: nothing is shown
    r.write_file("ROTA.IND", "");
    EXPECT_EQ(r.cli({"--check"}), 1);
    EXPECT_EQ(r.out,
              "AMIGOS: bien\nGENTE: bien\n"
              "ROTA.IND: la clave (lugar 1) no se puede leer\n"
              "ROTA.IND: falta la cantidad de campos (lugar 2)\n"
              "ROTA.IND: falta la cantidad de registros (lugar 3)\n"
              "ROTA.IND: el lugar 4 no se puede leer\n"
              "3 bases revisadas, 1 con fallas\n");
    // Checking opens no file that is not there: none is made.
    EXPECT_FALSE(std::filesystem::exists(r.dir + "/ROTA.BDD"));
    // AMIGOS counts no records, so a missing data file is no fault there.
    EXPECT_FALSE(std::filesystem::exists(r.dir + "/AMIGOS.BDD"));
    // Status 2 is for a name that has no database, 1 for faults found; a folder without databases
    // passes with 0.
    EXPECT_EQ(r.cli({"--check", "NADA"}), 2);
    EXPECT_EQ(r.message(), "no hay una base NADA en esta carpeta");
    CliRig none;
    EXPECT_EQ(none.cli({"--check"}), 0);
    EXPECT_EQ(none.out, "0 bases revisadas, todas bien\n");
}

TEST(CliCheck, EveryByteAtEveryPlaceOfAWord) {
    // The scan takes eight bytes at a step: a byte that is no text is found in any
    // place of a word and of the record, and text (0x80 and up included) is not.
    CliRig r;
    gente(r);
    const std::string sound = r.file("GENTE.BDD");
    for (int b = 0; b < 256; ++b) {
        for (size_t at : {size_t{0}, size_t{7}, size_t{8}, size_t{38}, size_t{45}, size_t{79}}) {
            std::string d = sound;
            d[560 + at] = static_cast<char>(b);   // record 2, fields 1 and 2
            r.write_file("GENTE.BDD", d);
            const bool text = b >= 0x20 && b != 0x7F;
            EXPECT_EQ(r.cli({"--check", "GENTE"}), text ? 0 : 1) << "byte " << b << " at " << at;
        }
    }
}
