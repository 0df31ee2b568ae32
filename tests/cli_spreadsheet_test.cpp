// Records in and out for the files people have: a database on read-only media,
// readers side by side, and CSV files as spreadsheets save them (semicolons,
// Windows-1252, empty columns at the end), exports for them, and values stored as
// the record form stores typed text.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "cli_rig.h"
#include "immutable.h"
#include "platform/basic_error.h"
#include "platform/dosfiles.h"
#include "platform/keyboard.h"
#include "shell/cli/csv_in.h"

namespace {

void gente(CliRig& r) {
    r.make("GENTE", "NO_HAY", {"NOMBRE", "TEL"}, {{"ANA", "111"}, {"PEÑA, JOSé", ""}, {"LUIS \"EL\"", "3"}});
}

// The rig's folder made read-only for as long as this lives: a read-only bind
// mount of it over itself where the test may mount (root), else its permissions.
class ReadOnly {
public:
    explicit ReadOnly(const std::string& dir) : dir_(dir) {
        if (::geteuid() == 0) {
            mounted_ = ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0;
            if (mounted_ &&
                ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
                ::umount2(dir.c_str(), MNT_DETACH);
                mounted_ = false;
            }
            works_ = mounted_;
            return;
        }
        for (const auto& e : std::filesystem::directory_iterator(dir)) ::chmod(e.path().c_str(), 0444);
        ::chmod(dir.c_str(), 0555);
        works_ = true;
    }
    ~ReadOnly() {
        if (mounted_) {
            ::umount2(dir_.c_str(), MNT_DETACH);
            return;
        }
        ::chmod(dir_.c_str(), 0755);
        for (const auto& e : std::filesystem::directory_iterator(dir_)) ::chmod(e.path().c_str(), 0644);
    }
    bool works() const { return works_; }

private:
    std::string dir_;
    bool mounted_ = false, works_ = false;
};

// Windows-1252 bytes from a UTF-8 literal of Latin-1 letters (and the euro sign).
std::string cp1252(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += utf8[i++];
        } else if (utf8.compare(i, 3, "€") == 0) {
            out += '\x80';
            i += 3;
        } else {
            out += static_cast<char>(((b & 0x1F) << 6) | (utf8[i + 1] & 0x3F));
            i += 2;
        }
    }
    return out;
}

}  // namespace

TEST(CliReadOnly, EverythingThatReadsWorksAndAWriteIsRefused) {
    CliRig r;
    gente(r);
    r.pc.files.close_all();
    ASSERT_EQ(r.cli({"--export", "GENTE"}), 0);
    const std::string csv = r.out;
    ASSERT_EQ(r.cli({"--export", "GENTE", "--format", "json"}), 0);
    const std::string json = r.out;
    ASSERT_EQ(r.cli({"--list"}), 0);
    const std::string list = r.out;
    CliRig elsewhere;   // the input in a folder that takes writes, the test's own
    const std::string in = elsewhere.put("in.csv", "NOMBRE,TEL\nbea,9\n");
    const auto before = r.files();
    {
        ReadOnly ro(r.dir);
        if (!ro.works()) GTEST_SKIP() << "no read-only folder can be made here";
        EXPECT_EQ(r.cli({"--list"}), 0);
        EXPECT_EQ(r.out, list);   // sound, not "danada"
        EXPECT_EQ(r.cli({"--check"}), 0) << r.out;
        EXPECT_EQ(r.out, "GENTE: bien\n1 base revisada, todas bien\n");
        EXPECT_EQ(r.cli({"--export", "GENTE"}), 0) << r.message();
        EXPECT_EQ(r.out, csv);
        EXPECT_EQ(r.cli({"--export", "GENTE", "--format", "json"}), 0) << r.message();
        EXPECT_EQ(r.out, json);
        // A write is refused when it comes, naming the file; nothing changes.
        EXPECT_EQ(r.cli({"--import", "GENTE", in}), 1);
        EXPECT_EQ(r.message(), "GENTE: no se pudo terminar la importacion: GENTE.BDD: permiso denegado o disco de "
                               "solo lectura (error 70); los 3 registros que tenia siguen intactos");
        EXPECT_EQ(r.cli({"--import", "NUEVA", in, "--create"}), 1);
        EXPECT_NE(r.message().find("NUEVA.IND: permiso denegado o disco de solo lectura (error 70)"), std::string::npos)
            << r.message();
        // The full-screen program chooses it with what the file allows.
        DosFiles f(r.dir);
        EXPECT_TRUE(f.lock("GENTE.IND"));
        const int fno = f.open("GENTE.BDD", 560);
        EXPECT_EQ(f.get(fno, 1, 3), "ANA");
        EXPECT_EQ(f.length(fno), 3 * 560);
        try {
            f.put(fno, 4, "X");
            ADD_FAILURE() << "a write went through";
        } catch (BasicError& e) {
            EXPECT_EQ(e.code, 70);
        }
        f.close(fno);
        // A file that cannot be made there reads as empty until something is put.
        const int none = f.open("NADA.BDD", 560);
        EXPECT_EQ(f.length(none), 0);
        EXPECT_EQ(f.get(none, 1, 2), std::string(2, '\0'));
        try {
            f.put(none, 1, "X");
            ADD_FAILURE() << "a write went through";
        } catch (BasicError& e) {
            EXPECT_EQ(e.code, 70);
        }
        f.close_all();
        f.unlock_all();
    }
    EXPECT_EQ(r.files(), before);
}

TEST(CliLocks, ReadersShareAndAWriterKeepsThemOut) {
    CliRig r;
    gente(r);
    r.pc.files.close_all();
    // Another reader holds it: an export and a check work beside it.
    DosFiles other(r.dir);
    ASSERT_TRUE(other.lock("GENTE.IND", 0, nullptr, true));
    EXPECT_EQ(r.cli({"--export", "GENTE"}), 0) << r.message();
    EXPECT_EQ(r.cli({"--check", "GENTE"}), 0) << r.out;
    cli::Store a(r.dir), b(r.dir);
    EXPECT_TRUE(a.lock("GENTE", true));
    EXPECT_TRUE(b.lock("GENTE", true));
    // A writer waits for no reader: refused while one reads.
    const std::string f = r.put("a.csv", "NOMBRE\nluis\n");
    EXPECT_EQ(r.cli({"--import", "GENTE", f}), 1);
    EXPECT_EQ(r.message(), "GENTE esta en uso en otro programa; pruebe de nuevo cuando lo deje");
    EXPECT_FALSE(r.pc.files.lock("GENTE.IND"));   // nor the full-screen program's choice
    other.unlock_all();
    a.unlock("GENTE");
    b.unlock("GENTE");
    // The full-screen program holds it for its writes: readers are refused, status 1.
    ASSERT_TRUE(r.pc.files.lock("GENTE.IND"));
    EXPECT_EQ(r.cli({"--export", "GENTE"}), 1);
    EXPECT_EQ(r.message(), "GENTE esta en uso en otro programa; pruebe de nuevo cuando lo deje");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.cli({"--list"}), 0);   // the list reads the definition as it stands
    EXPECT_NE(r.out.find("GENTE\t2 campos\t3 registros"), std::string::npos) << r.out;
    r.pc.files.unlock("GENTE.IND");
    EXPECT_EQ(r.cli({"--import", "GENTE", f}), 0) << r.message();
}

TEST(CliSpreadsheet, TheSeparatorIsReadFromTheHeader) {
    using cli::CsvReader;
    EXPECT_EQ(CsvReader::guess_separator("A,B,C"), ',');
    EXPECT_EQ(CsvReader::guess_separator("A;B;C"), ';');
    EXPECT_EQ(CsvReader::guess_separator("A\tB"), '\t');
    EXPECT_EQ(CsvReader::guess_separator("A;B,C"), ',');       // a tie: comma
    EXPECT_EQ(CsvReader::guess_separator("NOMBRE"), ',');      // one column: comma
    EXPECT_EQ(CsvReader::guess_separator("\"A;B\",C"), ',');   // quoted separators do not count
    EXPECT_EQ(CsvReader::guess_separator("A;B;C;;;"), ';');
    EXPECT_EQ(CsvReader::guess_separator("A;B\tC;D"), ';');
}

// A file as Python's csv module writes it for a Spanish Excel: semicolons,
// Windows-1252, CR LF and three empty columns at the end.
TEST(CliSpreadsheet, ASpanishExcelFileImportsWithNoOption) {
    CliRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE", "CIUDAD"});
    const std::string f = r.put("excel.csv", cp1252("Nombre;Ciudad;;;\r\n"
                                                    "Muñoz;Peña Blanca;;;\r\n"
                                                    "Güell;\"Barcelona; España\";;;\r\n"
                                                    "MUÑOZ;Olot;;;\r\n"));
    EXPECT_EQ(r.cli({"--import", "GENTE", f}), 0) << r.message();
    ASSERT_EQ(r.said.size(), 3u);
    EXPECT_EQ(r.said[0], f + ": separador punto y coma (;), leido de la cabecera (--separator para otro)");
    EXPECT_EQ(r.said[1], f + ": no es UTF-8; leido como Windows-1252 (--encoding para otra)");
    EXPECT_EQ(r.said[2], "GENTE: 3 registros agregados (3 en total)");
    EXPECT_EQ(r.slot("GENTE.BDD", 1), DbRig::record({"MUÑOZ", "PEÑA BLANCA"}));
    EXPECT_EQ(r.slot("GENTE.BDD", 2), DbRig::record({"GüELL", "BARCELONA; ESPAÑA"}));
    EXPECT_EQ(r.slot("GENTE.BDD", 3), DbRig::record({"MUÑOZ", "OLOT"}));

    // Given, the separator and the encoding are not guessed, nor said.
    CliRig g;
    g.make("GENTE", "NO_HAY", {"NOMBRE", "CIUDAD"});
    const std::string t = g.put("tab.csv", cp1252("NOMBRE\tCIUDAD\ncaño\tX\n"));
    EXPECT_EQ(g.cli({"--import", "GENTE", t, "--separator", "\\t", "--encoding", "latin1"}), 0) << g.message();
    EXPECT_EQ(g.said.size(), 1u) << g.message();
    EXPECT_EQ(g.slot("GENTE.BDD", 1), DbRig::record({"CAÑO", "X"}));
    // UTF-8 says nothing; a comma file neither.
    const std::string u = g.put("u.csv", "NOMBRE,CIUDAD\nñu,Á\n");
    EXPECT_EQ(g.cli({"--import", "GENTE", u, "--transliterate"}), 0) << g.message();
    ASSERT_EQ(g.said.size(), 1u);
    EXPECT_EQ(g.said[0], "GENTE: 1 registro agregado (2 en total); 1 valor cambiado por --transliterate");
    EXPECT_EQ(g.slot("GENTE.BDD", 2), DbRig::record({"ÑU", "A"}));
}

TEST(CliSpreadsheet, ACharacterThePcLacksIsRefusedUntilTransliterated) {
    CliRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE", "PRECIO"});
    const std::string f = r.put("x.csv", cp1252("NOMBRE;PRECIO;;;\r\nPeña;10;;;\r\nÁlvarez;5 €;;;\r\n"));
    const auto before = r.files();
    EXPECT_EQ(r.cli({"--import", "GENTE", f}), 2);
    EXPECT_EQ(r.message(), f + ": linea 3, columna 1 (NOMBRE): el caracter Á (U+00C1) no esta en el codigo 437; "
                               "con --transliterate queda A");
    EXPECT_EQ(r.files(), before);
    EXPECT_EQ(r.cli({"--import", "GENTE", f, "--transliterate"}), 0) << r.message();
    EXPECT_EQ(r.message(), "GENTE: 2 registros agregados (2 en total); 2 valores cambiados por --transliterate");
    EXPECT_EQ(r.slot("GENTE.BDD", 2), DbRig::record({"ALVAREZ", "5 EUR"}));
    // Typographic quotes and dashes take their plain forms; what has none stays refused.
    const std::string q = r.put("q.csv", "NOMBRE,PRECIO\n“Pepe” – ‘el’,1…\n");
    EXPECT_EQ(r.cli({"--import", "GENTE", q, "--transliterate"}), 0) << r.message();
    EXPECT_EQ(r.slot("GENTE.BDD", 3), DbRig::record({"\"PEPE\" - 'EL'", "1..."}));
    const std::string n = r.put("n.csv", "NOMBRE,PRECIO\n漢,1\n");
    EXPECT_EQ(r.cli({"--import", "GENTE", n, "--transliterate"}), 2);
    EXPECT_EQ(r.message(), n + ": linea 2, columna 1 (NOMBRE): el caracter 漢 (U+6F22) no esta en el codigo 437");
}

TEST(CliSpreadsheet, EmptyColumnsAtTheEndAreNoColumns) {
    CliRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE", "TEL"});
    const auto before = r.files();
    // A value under a column the header does not name is bad input.
    const std::string bad = r.put("b.csv", "NOMBRE,TEL,,\nana,1,,x\n");
    EXPECT_EQ(r.cli({"--import", "GENTE", bad}), 2);
    EXPECT_EQ(r.message(), bad + ": linea 2, columna 4: un valor en una columna sin nombre en la cabecera");
    const std::string wide = r.put("w.csv", "NOMBRE,TEL,,\nana,1,,,\n");
    EXPECT_EQ(r.cli({"--import", "GENTE", wide}), 2);
    EXPECT_EQ(r.message(), wide + ": linea 2: 5 columnas, la cabecera tiene 2 (y 2 vacias al final)");
    const std::string none = r.put("n.csv", ",,\n1,2,3\n");
    EXPECT_EQ(r.cli({"--import", "GENTE", none}), 2);
    EXPECT_EQ(r.message(), none + ": linea 1: la cabecera no nombra ninguna columna");
    auto after = r.files();
    for (const char* n : {"b.csv", "w.csv", "n.csv"}) after.erase(n);
    EXPECT_EQ(after, before);
    // Rows as wide as the header with its empty columns, or as the named ones.
    const std::string ok = r.put("o.csv", "NOMBRE,TEL,,\nana,1,,\neva,2\nluis,3,\n");
    EXPECT_EQ(r.cli({"--import", "GENTE", ok}), 0) << r.message();
    EXPECT_EQ(r.count("GENTE.IND"), 3.0f);
    // --create makes no field of an empty column.
    const std::string c = r.put("c.csv", "A;B;;;\n1;2;;;\n");
    EXPECT_EQ(r.cli({"--import", "NUEVA", c, "--create"}), 0) << r.message();
    EXPECT_EQ(r.cli({"--list"}), 0);
    EXPECT_NE(r.out.find("NUEVA\t2 campos\t1 registro\tsin clave\tA\tB\n"), std::string::npos) << r.out;
}

TEST(CliSpreadsheet, ExportsForExcelAndTheirRoundTrip) {
    CliRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE", "CIUDAD"}, {{"MUÑOZ", "PEÑA; ÑAVILA"}, {"GüELL", "¿QUé?"}});
    EXPECT_EQ(r.cli({"--export", "GENTE", "--separator", ";", "--encoding", "windows-1252"}), 0) << r.message();
    EXPECT_EQ(r.out, cp1252("NOMBRE;CIUDAD\nMUÑOZ;\"PEÑA; ÑAVILA\"\nGüELL;¿QUé?\n"));
    const std::string excel = r.out;
    EXPECT_EQ(r.cli({"--export", "GENTE", "--excel"}), 0);
    EXPECT_EQ(r.out, excel);
    EXPECT_EQ(r.cli({"--export", "GENTE", "--encoding", "utf-8-bom"}), 0);
    EXPECT_EQ(r.out.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(r.out.substr(3, 14), "NOMBRE,CIUDAD\n");
    // And back: the file as exported imports as the same records.
    CliRig b;
    b.make("GENTE", "NO_HAY", {"NOMBRE", "CIUDAD"});
    EXPECT_EQ(b.cli({"--import", "GENTE", b.put("e.csv", excel)}), 0) << b.message();
    EXPECT_EQ(b.file("GENTE.BDD"), r.file("GENTE.BDD"));

    // Every separator an import looks for is quoted, so the import finds the one used.
    CliRig q;
    q.make("GENTE", "NO_HAY", {"A;B;C", "D"}, {{"1;2", "3"}});
    EXPECT_EQ(q.cli({"--export", "GENTE"}), 0);
    EXPECT_EQ(q.out, "\"A;B;C\",D\n\"1;2\",3\n");
    EXPECT_EQ(q.cli({"--import", "OTRA", q.put("q.csv", q.out), "--create"}), 0) << q.message();
    EXPECT_EQ(q.file("OTRA.BDD"), q.file("GENTE.BDD"));

    // A box drawing has no place in Windows-1252: refused naming record and field,
    // before anything is written; with --transliterate its plain form.
    CliRig x;
    x.make("GENTE", "NO_HAY", {"NOMBRE", "MARCA"}, {{"ANA", "1"}, {"EVA", "╔═╗"}});
    EXPECT_EQ(x.cli({"--export", "GENTE", "--excel"}), 2);
    EXPECT_EQ(x.message(), "GENTE: registro 2, campo 2 (MARCA): el caracter ╔ (U+2554) no esta en Windows-1252; "
                           "con --transliterate queda +");
    EXPECT_EQ(x.out, "");
    EXPECT_EQ(x.cli({"--export", "GENTE", "--excel", "--transliterate"}), 0) << x.message();
    EXPECT_EQ(x.out, "NOMBRE;MARCA\nANA;1\nEVA;+-+\n");
}

TEST(CliSpreadsheet, TheOptionsAndWhatTheyGoWith) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--list", "--separator", ";"}, "--separator, --encoding, --transliterate y --excel van con --export o --import"},
        {{"--export", "A", "--separator", "|"}, "--separator es ',', ';' o '\\t' (tabulador)"},
        {{"--export", "A", "--encoding", "latin1"}, "--encoding con --export es utf-8, utf-8-bom o windows-1252"},
        {{"--import", "A", "f", "--encoding", "ebcdic"}, "--encoding con --import es utf-8, windows-1252, latin1 o cp437"},
        {{"--import", "A", "f", "--excel"}, "--excel va con --export"},
        {{"--export", "A", "--excel", "--separator", ","}, "--excel ya es --separator ';' --encoding windows-1252"},
        {{"--export", "A", "--format", "json", "--encoding", "windows-1252"},
         "--separator, --encoding y --excel son para CSV; JSON va siempre en UTF-8"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"zorante"};
        for (const std::string& a : c.args) argv.push_back(a.c_str());
        const cli::Parsed p = cli::parse_options(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(p.error, c.error);
    }
    std::vector<const char*> argv = {"zorante", "--export", "A", "--excel", "--transliterate"};
    const cli::Parsed p = cli::parse_options(5, argv.data());
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.command.form.separator, ';');
    EXPECT_EQ(p.command.form.encoding, cli::Encoding::CP1252);
    EXPECT_TRUE(p.command.form.transliterate);
}

// A name typed in the record form with Caps Lock on, as the program keeps it, and
// the same name imported: the same bytes, so a search typed on the screen finds both.
TEST(CliSpreadsheet, AnImportedValueIsStoredAsTheRecordFormStoresItTyped) {
    CliRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE"});
    r.pc.files.close_all();
    r.k("U").k(key::ENTER).k("A").line("muñoz garçon").k("A").k(key::ESC);
    r.go();
    r.pc.files.close_all();
    FORGETDB(r.s);
    const std::string typed = r.slot("GENTE.BDD", 1);
    ASSERT_EQ(typed, DbRig::record({"MUÑOZ GARÇON"})) << r.text();
    for (const char* name : {"muñoz garçon", "Muñoz Garçon", "MUÑOZ GARÇON"}) {
        ASSERT_EQ(r.cli({"--import", "GENTE", r.put("i.csv", std::string("NOMBRE\n") + name + "\n")}), 0)
            << r.message();
        EXPECT_EQ(r.slot("GENTE.BDD", static_cast<int>(r.count("GENTE.IND"))), typed) << name;
    }
}

// Immutable files (chattr +i) in a writable folder: read, their writes refused.
TEST(CliReadOnly, ImmutableFilesAreReadAndTheirWritesRefused) {
    CliRig r;
    gente(r);
    r.pc.files.close_all();
    ASSERT_EQ(r.cli({"--export", "GENTE"}), 0);
    const std::string csv = r.out;
    Immutable fixed({r.dir + "/GENTE.IND", r.dir + "/GENTE.BDD"});
    if (!fixed.held()) GTEST_SKIP() << "no immutable files here";
    const auto before = r.files();
    EXPECT_EQ(r.cli({"--export", "GENTE"}), 0) << r.message();
    EXPECT_EQ(r.out, csv);
    EXPECT_EQ(r.cli({"--check"}), 0) << r.out;
    EXPECT_EQ(r.cli({"--import", "GENTE", r.put("a.csv", "NOMBRE\nbea\n")}), 1);
    EXPECT_EQ(r.message(), "GENTE: no se pudo terminar la importacion: GENTE.BDD: permiso denegado o disco de "
                           "solo lectura (error 70); los 3 registros que tenia siguen intactos");
    fixed.release();
    auto after = r.files();
    after.erase("a.csv");
    EXPECT_EQ(after, before);
}
