// zorante --export and --list: every record out in CSV or JSON, the databases of
// the folder listed; and a round trip of a database made through the menus.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli_rig.h"
#include "dbfile/journal.h"
#include "dbfile/records.h"
#include "platform/basic_error.h"

namespace {
// The values exercise CSV quoting: one holds a comma, one is empty, one holds double quotes. Only
// the first and the last of these need quotes around them.
void gente(CliRig& r, const std::string& key = "NO_HAY") {
    r.make("GENTE", key, {"NOMBRE", "TEL"}, {{"ANA", "111"}, {"PEÑA, JOSé", ""}, {"LUIS \"EL\"", "3"}});
}
}  // namespace

TEST(CliExport, CsvAndJson) {
    CliRig r;
    gente(r);
    EXPECT_EQ(r.cli({"--export", "gente"}), 0) << r.message();
    EXPECT_EQ(r.out, "NOMBRE,TEL\nANA,111\n\"PEÑA, JOSé\",\n\"LUIS \"\"EL\"\"\",3\n");
    EXPECT_TRUE(r.said.empty());
    EXPECT_EQ(r.cli({"--export", "GENTE", "--format", "json"}), 0) << r.message();
    // Parsed objects compare by key and value whatever their order, so the raw text is checked
    // further down to have registro first and then the fields in the order of the definition.
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[1], nlohmann::json({{"registro", 2}, {"NOMBRE", "PEÑA, JOSé"}, {"TEL", ""}}));
    EXPECT_EQ(j[2]["NOMBRE"], "LUIS \"EL\"");
    EXPECT_EQ(r.out.substr(0, 43), "[\n{\"registro\":1,\"NOMBRE\":\"ANA\",\"TEL\":\"111\"}");

    CliRig e;   // no records: the header alone, an empty array
    e.make("VACIA", "NO_HAY", {"A", "B"});
    EXPECT_EQ(e.cli({"--export", "VACIA"}), 0);
    EXPECT_EQ(e.out, "A,B\n");
    EXPECT_EQ(e.cli({"--export", "VACIA", "--format", "json"}), 0);
    EXPECT_EQ(e.out, "[]\n");
    EXPECT_FALSE(std::filesystem::exists(e.dir + "/VACIA.BDD"));

    // Names that would be one key twice: each object still has every field.
    CliRig d;
    // The record number holds the key registro, so the field of that name becomes registro_2, just
    // as the second X becomes X_2.
    d.make("DOBLE", "NO_HAY", {"X", "X", "registro"}, {{"1", "2", "3"}});
    EXPECT_EQ(d.cli({"--export", "DOBLE", "--format", "json"}), 0);
    EXPECT_EQ(nlohmann::json::parse(d.out)[0],
              nlohmann::json({{"registro", 1}, {"X", "1"}, {"X_2", "2"}, {"registro_2", "3"}}));
}

TEST(CliExport, OneEmptyFieldStaysARecord) {
    CliRig r;
    // With one field, an empty value would leave a blank line, which the import skips as no
    // record. Written as a pair of quotes it survives, and the second record is still there after
    // the round trip.
    r.make("UNO", "NO_HAY", {"NOTA"}, {{"A"}, {""}, {"B"}});
    EXPECT_EQ(r.cli({"--export", "UNO"}), 0);
    EXPECT_EQ(r.out, "NOTA\nA\n\"\"\nB\n");
    EXPECT_EQ(r.cli({"--import", "OTRO", r.put("uno.csv", r.out), "--create"}), 0) << r.message();
    EXPECT_EQ(r.file("OTRO.BDD"), r.file("UNO.BDD"));
}

TEST(CliExport, OutputThatFailsAndDatabasesThatCannotBeRead) {
    CliRig r;
    gente(r);
    cli::Io io = r.io();
    // An error raised inside the output callback has to come back as status 1 and a message, not
    // escape from run_command.
    io.out = [](std::string_view) { RAISE(61); };
    cli::Command c;
    c.job = cli::Command::Job::EXPORT;
    c.name = "GENTE";
    EXPECT_EQ(cli::run_command(c, io), 1);
    EXPECT_EQ(r.message(), "no se puede escribir la salida: disco lleno (error 61)");

    std::string ind = r.file("GENTE.IND");
    // The four bytes at 128 are the field count. With 15, one past the limit, the definition is
    // refused before even a header is put out.
    ind.replace(128, 4, dbfile::number_bytes(15));   // fifteen fields
    r.write_file("GENTE.IND", ind);
    EXPECT_EQ(r.cli({"--export", "GENTE"}), 1);
    EXPECT_EQ(r.message(), "GENTE: no se puede abrir: archivo danado o que no se puede usar (error 75)");
    EXPECT_EQ(r.out, "");
}

TEST(CliExport, ADeleteThatACrashCutShortIsUndoneFirst) {
    CliRig r;
    gente(r);
    // A delete of record 1 that moved the records and was cut before the count.
    dbfile::write_journal(r.pc.files, "GENTE", 1, 3);
    // The count is still 3, but the first record has been overwritten in the data file, so ANA in
    // the output can only come from undoing the delete with the journal.
    dbfile::move_down(r.pc.files, "GENTE.BDD", 1, 3);
    r.pc.files.close_all();
    const std::string want = "NOMBRE,TEL\nANA,111\n\"PEÑA, JOSé\",\n\"LUIS \"\"EL\"\"\",3\n";
    EXPECT_EQ(r.cli({"--export", "GENTE"}), 0) << r.message();
    EXPECT_EQ(r.out, want);
    EXPECT_EQ(r.file("GENTE.JNL"), "");
}

TEST(CliList, EveryDatabaseSortedDamagedOnesWithTheirReason) {
    CliRig r;
    gente(r, "SECRETO");
    r.make("AMIGOS", "NO_HAY", {"NOMBRE"}, {{"ANA"}});
    r.make("VACIA", "NO_HAY", {"AÑO", "B", "C"});
    std::string bad = r.file("AMIGOS.IND");
    // The field count takes bytes 128 to 131; only two of them are left.
    r.write_file("ROTA.IND", bad.substr(0, 130));        // cut in the field count
    r.write_file("CORTA.IND", r.file("GENTE.IND"));       // counts three, no data file
    // A damaged database is a line of the list, not a failure: the status stays 0, where --check
    // gives 1.
    EXPECT_EQ(r.cli({"--list"}), 0);
    EXPECT_EQ(r.out,
              "AMIGOS\t1 campo\t1 registro\tsin clave\tNOMBRE\n"
              "CORTA\tdanada: CORTA.BDD no existe y la base cuenta 3 registros\n"
              "GENTE\t2 campos\t3 registros\tcon clave\tNOMBRE\tTEL\n"
              "ROTA\tdanada: ROTA.IND: falta la cantidad de campos (lugar 2)\n"
              "VACIA\t3 campos\t0 registros\tsin clave\tAÑO\tB\tC\n");
    EXPECT_EQ(r.out.find("SECRETO"), std::string::npos);
    CliRig none;
    EXPECT_EQ(none.cli({"--list"}), 0);
    EXPECT_EQ(none.out, "");
}

TEST(CliList, OnlyRegularFilesOfTheFolderAndNoWaitOnAFifo) {
    // As the picker lists them: a link inside the folder is its file; a link out, a
    // folder or a FIFO named .IND is no database (and a FIFO is never waited for).
    CliRig r;
    r.make("AMIGOS", "NO_HAY", {"NOMBRE"}, {{"ANA"}});
    namespace fs = std::filesystem;
    fs::create_symlink("AMIGOS.IND", r.dir + "/COPIA.IND");
    fs::create_symlink("AMIGOS.BDD", r.dir + "/COPIA.BDD");
    fs::create_symlink("/etc/hostname", r.dir + "/AFUERA.IND");
    fs::create_directory(r.dir + "/CARPETA.IND");
    ASSERT_EQ(::mkfifo((r.dir + "/TUBO.IND").c_str(), 0600), 0);
    // A data file that is a link out is there but cannot be used.
    r.make("LEJOS", "NO_HAY", {"NOMBRE"});
    fs::create_symlink("/etc/hostname", r.dir + "/LEJOS.BDD");
    EXPECT_EQ(r.cli({"--list"}), 0);
    EXPECT_EQ(r.out,
              "AMIGOS\t1 campo\t1 registro\tsin clave\tNOMBRE\n"
              "COPIA\t1 campo\t1 registro\tsin clave\tNOMBRE\n"
              "LEJOS\tdanada: LEJOS.BDD existe pero no se puede usar: no es un archivo de la carpeta (un enlace "
              "que sale de ella, una carpeta, ...) (error 75)\n");
}

TEST(CliRoundTrip, ADatabaseMadeThroughTheMenusComesBackByteForByte) {
    CliRig r;
    // AMIGOS with three fields, made and filled as a user does (Caps Lock on).
    r.k("C").line("3").line("nombre").line("ciudad").line("nota").k("A").line("amigos").k("A").k("N");
    r.k("U").k(key::ENTER).k("A");
    const std::vector<std::vector<std::string>> typed = {
        {"josé peña", "córdoba", "calle 1, piso 2"},
        {"  ñandú  ", "", "dijo \"sí\""},
        {"ana", "san martín", ""},
    };
    for (auto& rec : typed) {
        for (auto& v : rec) r.line(v);
        r.k("A");
    }
    r.k(key::ESC);
    r.go();
    // While the rig holds its lock on the database, the command would refuse it as in use.
    r.pc.files.unlock_all();   // the program that made it has ended
    ASSERT_EQ(r.count("AMIGOS.IND"), 3) << r.text();
    // Caps Lock turns a to z and ñ into capitals, while é, ó, ú and í are stored as typed.
    EXPECT_EQ(r.slot("AMIGOS.BDD", 1), DbRig::record({"JOSé PEÑA", "CóRDOBA", "CALLE 1, PISO 2"}));

    ASSERT_EQ(r.cli({"--export", "AMIGOS"}), 0) << r.message();
    EXPECT_EQ(r.out,
              "NOMBRE,CIUDAD,NOTA\n"
              "JOSé PEÑA,CóRDOBA,\"CALLE 1, PISO 2\"\n"
              "ÑANDú,,\"DIJO \"\"Sí\"\"\"\n"
              "ANA,SAN MARTíN,\n");
    // The exported text is already in stored form, capitals and no outer blanks, so the import has
    // nothing to change and both files, count included, must match.
    ASSERT_EQ(r.cli({"--import", "COPIA", r.put("amigos.csv", r.out), "--create"}), 0) << r.message();
    EXPECT_EQ(r.file("COPIA.BDD"), r.file("AMIGOS.BDD"));
    EXPECT_EQ(r.file("COPIA.IND"), r.file("AMIGOS.IND"));
}
