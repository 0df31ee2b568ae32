// zorante --import: records from CSV appended as the record form stores typed
// text, bad input refused with its line and column and nothing written, and a
// disk that fails at any step leaving databases that open with every earlier
// record intact.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>

#include "child.h"
#include "cli_rig.h"
#include "dbfile/journal.h"
#include "dbfile/records.h"

namespace {

// The records GENTE starts with. Several tests leave them out of a longer list with begin() + 2,
// so that number follows the size of this one.
const std::vector<std::vector<std::string>> TWO = {{"ANA", "111"}, {"EVA", "333"}};

// GENTE: NOMBRE and TEL, two records, no password.
void gente(CliRig& r, const std::string& key = "NO_HAY") {
    r.make("GENTE", key, {"NOMBRE", "TEL"}, TWO);
}

// What a new run finds in a database: the error number, or its count and records.
std::string opened(CliRig& r, const std::string& base) {
    // A second rig on the same folder opens the files anew, so the answer comes from what is on
    // disk and not from state the first rig still holds.
    DbRig other(r.dir);
    std::string out;
    // code_of gives 0 when nothing was raised. The password is read first, then the definition,
    // then the records, and an error at any of them replaces whatever out held by then.
    const int err = code_of([&] {
        dbfile::read_password(other.pc.files, base + ".IND");
        const long n = static_cast<long>(
            dbfile::read_definition(other.pc.files, base + ".IND", base + ".BDD").records);
        out = std::to_string(n);
        // A database without records may have no data file, so no reader is opened for it.
        if (n == 0) return;
        dbfile::RecordReader rd(other.pc.files, base + ".BDD", n);
        for (long i = 1; i <= n; ++i) out += "|" + std::string(rd.record(i));
    });
    return err ? "error " + std::to_string(err) : out;
}

// The same text that opened gives for these rows: the count, then each record after a bar.
// Comparing the two checks count, order and padding at once.
std::string records(const std::vector<std::vector<std::string>>& rows) {
    std::string out = std::to_string(rows.size());
    for (auto& r : rows) out += "|" + DbRig::record(r);
    return out;
}

}  // namespace

TEST(CliImport, StoresValuesAsTheRecordFormDoes) {
    CliRig r;
    gente(r);
    // Columns in another order and case, a byte order mark, CR LF, a blank line,
    // a missing column, blanks before and after, accents and commas.
    const std::string f = r.put("a.csv",
                                "\xEF\xBB\xBFtel,Nombre\r\n"
                                "222,  luis pérez  \r\n"
                                "\r\n"
                                "444,\"Peña, Ñandú\"\r\n");
    EXPECT_EQ(r.cli({"--import", "gente", f}), 0) << r.message();
    EXPECT_EQ(r.message(), "GENTE: 2 registros agregados (4 en total)");
    EXPECT_EQ(opened(r, "GENTE"),
              records({{"ANA", "111"}, {"EVA", "333"}, {"LUIS PéREZ", "222"}, {"PEÑA, ÑANDú", "444"}}));
    const std::string g = r.put("b.csv", "TEL\n555\n");   // NOMBRE left blank
    EXPECT_EQ(r.cli({"--import", "GENTE", g}), 0) << r.message();
    EXPECT_EQ(r.slot("GENTE.BDD", 5), DbRig::record({"", "555"}));
    // A header alone adds nothing and touches no file.
    const auto before = r.files();
    EXPECT_EQ(r.cli({"--import", "GENTE", r.put("c.csv", "NOMBRE\n")}), 0);
    auto after = r.files();
    after.erase("c.csv");
    EXPECT_EQ(after, before);
}

TEST(CliImport, ManyRecordsCrossTheWriterBlocks) {
    CliRig r;
    gente(r);
    std::string csv = "NOMBRE,TEL\n";
    std::vector<std::vector<std::string>> want = TWO;
    // More than three blocks of records, appended behind the two already there, so the import has
    // to write whole blocks and a remainder.
    for (int i = 1; i <= 3 * dbfile::BLOCK_RECORDS + 5; ++i) {
        csv += "p" + std::to_string(i) + "," + std::to_string(i) + "\n";
        want.push_back({"P" + std::to_string(i), std::to_string(i)});
    }
    EXPECT_EQ(r.cli({"--import", "GENTE", r.put("a.csv", csv)}), 0) << r.message();
    EXPECT_EQ(opened(r, "GENTE"), records(want));
    // The file ends with the last record; no block is padded out.
    EXPECT_EQ(r.file("GENTE.BDD").size(), want.size() * 560);
    // Once more from a block boundary (58 records so far ... or any count).
    EXPECT_EQ(r.cli({"--import", "GENTE", r.put("b.csv", csv)}), 0) << r.message();
    std::vector<std::vector<std::string>> twice = want;
    // The second run adds the imported rows again, but not the two records of TWO that want starts
    // with.
    twice.insert(twice.end(), want.begin() + 2, want.end());
    EXPECT_EQ(opened(r, "GENTE"), records(twice));
}

TEST(CliImport, BadInputNamesLineAndColumnAndChangesNothing) {
    struct Case {
        std::vector<std::string> args;   // FILE stands for the input file
        std::string csv, message;
    };
    const std::string FILE = "FILE";
    const Case cases[] = {
        {{"GENTE"}, "NOMBRE,TEL\nana,1\nluis,2,x\n", "FILE: linea 3: 3 columnas, la cabecera tiene 2"},
        {{"GENTE"}, "NOMBRE,TEL\nana\n", "FILE: linea 2: 1 columna, la cabecera tiene 2"},
        {{"GENTE"}, "NOMBRE\n" + std::string(41, 'x') + "\n",
         "FILE: linea 2, columna 1 (NOMBRE): 41 caracteres, caben 40"},
        {{"GENTE"}, "NOMBRE,TEL\nana,10€\n",
         "FILE: linea 2, columna 2 (TEL): el caracter € (U+20AC) no esta en el codigo 437; con --transliterate queda EUR"},
        {{"GENTE"}, "NOMBRE\n\"a\tb\"\n", "FILE: linea 2, columna 1 (NOMBRE): caracter de control U+0009"},
        {{"GENTE"}, "NOMBRE,TEL\nana,1\"2\n", "FILE: linea 2, columna 2 (TEL): comillas mal puestas"},
        {{"GENTE"}, "NOMBRE,TEL\n\"ana\nb\",1\n",
         "FILE: linea 2, columna 1 (NOMBRE): comilla sin cerrar (un valor no puede seguir en otra linea)"},
        {{"GENTE"}, "NOMBRE\r\nana\rluis\r\n", "FILE: linea 2: un retorno de carro (CR) suelto"},
        {{"GENTE"}, "", "FILE: el archivo esta vacio"},
        {{"GENTE"}, "\n \n\r\n", "FILE: el archivo esta vacio"},
        {{"GENTE"}, std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), "FILE: linea 1: un byte 0: no es un archivo de texto"},
        {{"GENTE"}, "NOMBRE\nPe\xc3\xb1" "a\nPe\xf1" "a\n",
         "FILE: linea 3, columna 1 (NOMBRE): no es texto UTF-8 (si el archivo viene de Windows: --encoding windows-1252)"},
        {{"GENTE"}, "NOMBRE,FAX\n", "FILE: linea 1, columna 2 (FAX): la base no tiene un campo de ese nombre"},
        {{"GENTE"}, "NOMBRE,nombre\n", "FILE: linea 1, columna 2 (nombre): columna repetida"},
        {{"GENTE"}, "NOMBRE,\"TEL\n", "FILE: linea 1, columna 2: comilla sin cerrar (un valor no puede seguir en otra linea)"},
        {{"NUEVA", "--create"}, "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O\n",
         "FILE: linea 1: 15 columnas: una base tiene de 1 a 14 campos"},
        {{"NUEVA", "--create"}, "abcdefghijklm\n",
         "FILE: linea 1, columna 1 (abcdefghijklm): nombre de campo: 13 caracteres, caben 12"},
        {{"NUEVA", "--create"}, "A\nx\n" + std::string(41, 'y') + "\n", "FILE: linea 3, columna 1 (A): 41 caracteres, caben 40"},
        {{"NUEVA1", "--create"}, "A\n", "con --create el nombre de la base lleva solo letras (hasta 8)"},
        {{"GENTE", "--create"}, "A\n", "ya hay una base GENTE: --create hace una nueva"},
        {{"NADA"}, "A\n", "no hay una base NADA en esta carpeta"},
        {{"GEN.IND"}, "A\n", "GEN.IND no es un nombre de base (hasta 8 caracteres, sin .IND)"},
        {{"DEMASIADO"}, "A\n", "DEMASIADO no es un nombre de base (hasta 8 caracteres, sin .IND)"},
    };
    for (const Case& c : cases) {
        CliRig r;
        gente(r);
        const std::string path = r.put("in.csv", c.csv);
        const auto before = r.files();
        std::vector<std::string> args = {"--import", c.args[0], path};
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        EXPECT_EQ(r.cli(args), 2) << c.message;
        std::string want = c.message;
        if (want.compare(0, FILE.size(), FILE) == 0) want.replace(0, FILE.size(), path);
        EXPECT_EQ(r.message(), want);
        EXPECT_EQ(r.files(), before) << c.message;
    }
    CliRig r;   // an input file that is not there
    gente(r);
    EXPECT_EQ(r.cli({"--import", "GENTE", r.dir + "/no.csv"}), 2);
    EXPECT_EQ(r.message(), "no existe el archivo " + r.dir + "/no.csv");
}

// The records go into the data file past the count while the file is read: a bad
// row after several runs of them leaves the data file as it was, or gone again when
// the import made it.
TEST(CliImport, BadInputAfterRecordsWrittenLeavesTheFilesAsTheyWere) {
    std::string csv = "NOMBRE,TEL\n";
    for (int i = 1; i <= 2 * dbfile::RUN_RECORDS + 3; ++i) csv += "p" + std::to_string(i) + "," + std::to_string(i) + "\n";
    const std::string bad = std::to_string(2 * dbfile::RUN_RECORDS + 5);
    for (bool data_file : {true, false}) {
        CliRig r;
        gente(r);
        if (!data_file) {
            r.make("GENTE", "NO_HAY", {"NOMBRE", "TEL"});
            std::filesystem::remove(r.dir + "/GENTE.BDD");
        }
        const std::string f = r.put("a.csv", csv + "ana,1,2\n");
        const auto before = r.files();
        EXPECT_EQ(r.cli({"--import", "GENTE", f}), 2);
        EXPECT_EQ(r.message(), f + ": linea " + bad + ": 3 columnas, la cabecera tiene 2");
        EXPECT_EQ(r.files(), before) << data_file;
        EXPECT_EQ(r.cli({"--import", "GENTE", r.put("b.csv", csv)}), 0) << r.message();
        EXPECT_EQ(r.count("GENTE.IND"), static_cast<float>(2 * dbfile::RUN_RECORDS + 3 + (data_file ? 2 : 0)));
    }
}

// The records wait in the temporary folder: one that cannot take them is named
// as the fault, not the input, and nothing is written.
TEST(CliImport, ATemporaryFolderThatFailsIsNamed) {
    CliRig r;
    gente(r);
    const std::string path = r.put("in.csv", "NOMBRE,TEL\nLUIS,4\n");
    const auto before = r.files();
    const char* old = std::getenv("TMPDIR");
    // Copied, because the pointer from getenv may not outlive the setenv below.
    const std::string kept = old ? old : "";
    ::setenv("TMPDIR", (r.dir + "/no_hay").c_str(), 1);
    const int status = r.cli({"--import", "GENTE", path});
    // A variable that was not set is removed again rather than left empty, since later tests in
    // this process see the same environment.
    if (old)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    // Status 1, not the 2 of bad input: the same file can go in once the folder works.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(r.message(), "no se puede guardar la importacion en " + r.dir + "/no_hay: el archivo no existe (error 53)");
    EXPECT_EQ(r.files(), before);
}

TEST(CliImport, NoMoreRecordsThanTheCountCanCount) {
    CliRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE"});
    // A data file of 2^24 - 1 records, as a hole the file system does not store.
    const long most = 16777216;
    std::filesystem::resize_file(r.put("GENTE.BDD", ""), static_cast<uintmax_t>(most - 1) * 560);
    // The count is a single-precision number, exact for whole numbers up to 2^24; 16777217 would
    // be rounded to 16777216.
    dbfile::write_count(r.pc.files, "GENTE.IND", static_cast<float>(most - 1));
    const std::string ind = r.file("GENTE.IND");
    EXPECT_EQ(r.cli({"--import", "GENTE", r.put("a.csv", "NOMBRE\nuno\ndos\n")}), 2);
    EXPECT_EQ(r.message(), r.dir + "/a.csv: linea 3: la base no puede contar mas de 16777216 registros");
    EXPECT_EQ(r.file("GENTE.IND"), ind);
    EXPECT_EQ(std::filesystem::file_size(r.dir + "/GENTE.BDD"), static_cast<uintmax_t>(most - 1) * 560);
    EXPECT_EQ(r.cli({"--import", "GENTE", r.put("b.csv", "NOMBRE\nuno\n")}), 0) << r.message();
    EXPECT_EQ(r.count("GENTE.IND"), static_cast<float>(most));
}

TEST(CliImport, CreateMakesTheDatabaseFromTheHeader) {
    CliRig r;
    const std::string f = r.put("a.csv", "nombre, Año ,Tel\nana,1990,111\n");
    EXPECT_EQ(r.cli({"--import", "amigos", f, "--create"}), 0) << r.message();
    // As the names form takes them: capitals, leading and trailing blanks gone.
    DbRig made;
    made.make("X", "NO_HAY", {"NOMBRE", "AÑO", "TEL"});
    std::string ind = made.file("X.IND");
    ind.replace(256, 4, std::string("\0\0\x80\x3F", 4));   // one record
    EXPECT_EQ(r.file("AMIGOS.IND"), ind);
    EXPECT_EQ(r.file("AMIGOS.BDD"), DbRig::record({"ANA", "1990", "111"}));
    // A journal left by a database of that name before is no one's now.
    CliRig j;
    j.write_file("NUEVA.JNL", "ZKJNL002 and whatever came after");
    EXPECT_EQ(j.cli({"--import", "NUEVA", j.put("a.csv", "A\nx\n"), "--create"}), 0) << j.message();
    EXPECT_FALSE(std::filesystem::exists(j.dir + "/NUEVA.JNL"));
    EXPECT_EQ(opened(j, "NUEVA"), records({{"X"}}));
}

TEST(CliImport, PasswordFromTheEnvironmentOrTheTerminal) {
    struct Case {
        // env is the password from the environment and typed the answer at the terminal, nullopt
        // where there is none; asked tells whether the prompt must appear.
        std::optional<std::string> env, typed;
        int status;
        std::string message;
        bool asked;
    };
    const Case cases[] = {
        {"CLAVE", std::nullopt, 0, "", false},
        {"clave", std::nullopt, 0, "", false},            // a-z as the form takes them
        {"  clave", std::nullopt, 0, "", false},
        {"CLAVES", "CLAVE", 2, "GENTE: clave incorrecta", false},   // the environment wins
        {std::nullopt, "clave", 0, "", true},
        {std::nullopt, "otra", 2, "GENTE: clave incorrecta", true},
        {std::nullopt, "", 2, "GENTE tiene clave: escribala en la terminal o en ZORANTE_PASSWORD", true},
        {std::nullopt, std::nullopt, 2, "GENTE tiene clave: escribala en la terminal o en ZORANTE_PASSWORD", true},
    };
    for (const Case& c : cases) {
        CliRig r;
        gente(r, "CLAVE");
        r.password = c.env;
        r.typed = c.typed;
        const std::string f = r.put("a.csv", "NOMBRE\nluis\n");
        const auto before = r.files();
        EXPECT_EQ(r.cli({"--import", "GENTE", f}), c.status) << r.message();
        if (c.status) {
            EXPECT_EQ(r.message(), c.message);
            EXPECT_EQ(r.files(), before);
        }
        EXPECT_EQ(r.asked, c.asked ? std::vector<std::string>{"Clave de GENTE: "} : std::vector<std::string>{});
        // Reading needs the password as much as writing does, and a refused export puts out
        // nothing.
        EXPECT_EQ(r.cli({"--export", "GENTE"}), c.status) << r.message();
        if (c.status) {
            EXPECT_EQ(r.out, "");
        }
    }
    // ñ typed with Caps Lock on is stored as Ñ: either form opens it.
    for (const char* typed : {"año", "AÑO", "Año"}) {
        CliRig r;
        gente(r, T("AÑO"));
        r.password = typed;
        EXPECT_EQ(r.cli({"--export", "GENTE"}), 0) << typed << " " << r.message();
    }
    CliRig r;
    gente(r, T("AñO"));
    r.password = "AÑO";
    EXPECT_EQ(r.cli({"--export", "GENTE"}), 0) << r.message();
    // ñ and Ñ count as the same letter here, but a plain N is another one.
    r.password = "ANO";
    EXPECT_EQ(r.cli({"--export", "GENTE"}), 2);
}

TEST(CliImport, ADatabaseInUseIsRefusedAtOnce) {
    CliRig r;
    gente(r);
    ASSERT_TRUE(r.pc.files.lock("GENTE.IND"));   // chosen in the full-screen program
    const auto before = r.files();
    const std::string f = r.put("a.csv", "NOMBRE\nluis\n");
    EXPECT_EQ(r.cli({"--import", "GENTE", f}), 1);
    EXPECT_EQ(r.message(), "GENTE esta en uso en otro programa; pruebe de nuevo cuando lo deje");
    EXPECT_EQ(r.cli({"--export", "GENTE"}), 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.cli({"--check", "GENTE"}), 1);
    EXPECT_EQ(r.out, "GENTE.IND: en uso en otro programa, no se revisa\n1 base revisada, 1 con fallas\n");
    auto after = r.files();
    after.erase("a.csv");
    EXPECT_EQ(after, before);
    // The same import goes through once the lock is gone, so the refusals left nothing behind that
    // blocks it.
    r.pc.files.unlock("GENTE.IND");
    EXPECT_EQ(r.cli({"--import", "GENTE", f}), 0) << r.message();
}

TEST(CliImport, ADiskFailingAtAnyStepKeepsEveryEarlierRecord) {
    std::string csv = "NOMBRE,TEL\n";
    std::vector<std::vector<std::string>> all = TWO;
    for (int i = 1; i <= 130; ++i) {
        csv += "p" + std::to_string(i) + "," + std::to_string(i) + "\n";
        all.push_back({"P" + std::to_string(i), std::to_string(i)});
    }
    for (bool create : {false, true}) {
        const std::string base = create ? "NUEVA" : "GENTE";
        auto args = [&](const std::string& f) {
            std::vector<std::string> a = {"--import", base, f};
            if (create) a.push_back("--create");
            return a;
        };
        int total = 0;
        {
            CliRig r;
            gente(r);
            FaultLayer faults;
            cli::Store st(r.dir, faults.calls());
            ASSERT_EQ(r.cli(args(r.put("a.csv", csv)), &st), 0) << r.message();
            total = faults.ops();
        }
        ASSERT_GE(total, 8);
        for (int step = 1; step <= total; ++step) {
            for (int err : {ENOSPC, EIO, EROFS}) {
                CliRig r;
                gente(r);
                const std::string f = r.put("a.csv", csv);
                FaultLayer faults;
                cli::Store st(r.dir, faults.calls());
                faults.fail_op(step, err);
                const int status = r.cli(args(f), &st);
                EXPECT_EQ(status, 1) << base << " step " << step;
                const std::string cause = err == ENOSPC ? "disco lleno (error 61)"
                                          : err == EIO  ? "error de lectura o escritura en el disco (error 57)"
                                                        : "permiso denegado o disco de solo lectura (error 70)";
                EXPECT_NE(r.message().find(cause), std::string::npos) << step << " " << r.message();
                // The old database opens with its records; the new one was never made.
                std::vector<std::vector<std::string>> imported(all.begin() + 2, all.end());
                const std::string now = opened(r, base);
                if (create) {
                    EXPECT_TRUE(now == "error 53" || now == records(imported)) << step << " " << now.substr(0, 30);
                } else {
                    EXPECT_TRUE(now == records(TWO) || now == records(all)) << step << " " << now.substr(0, 30);
                }
            }
        }
    }
}

// The journal of an older NUEVA that is gone, whose count is the count this import
// makes: killed at any file operation, the import never lets its blocks into the
// new data file, and leaves no NUEVA or the whole one, never an empty one; the
// journal goes before the new definition is in place, and the same import run
// again on what a kill left succeeds.
TEST(CliImport, CreateOverALeftoverJournalKilledAtEveryPoint) {
    std::string jnl;
    {
        CliRig old;
        old.make("NUEVA", "NO_HAY", {"A"}, {{"VIEJO 1"}, {"VIEJO 2"}, {"VIEJO 3"}});
        dbfile::write_journal(old.pc.files, "NUEVA", 1, 3);
        old.pc.files.close_all();
        jnl = old.file("NUEVA.JNL");
    }
    const std::string csv = "A\nuno\ndos\ntres\n";
    const std::string made = records({{"UNO"}, {"DOS"}, {"TRES"}});
    int total = 0;
    {
        CliRig r;
        r.write_file("NUEVA.JNL", jnl);
        FaultLayer faults;
        cli::Store st(r.dir, faults.calls());
        ASSERT_EQ(r.cli({"--import", "NUEVA", r.put("a.csv", csv), "--create"}, &st), 0) << r.message();
        total = faults.ops();
        EXPECT_FALSE(std::filesystem::exists(r.dir + "/NUEVA.JNL"));
        EXPECT_EQ(opened(r, "NUEVA"), made);
    }
    for (int nth = 1; nth <= total; ++nth) {
        CliRig r;
        r.write_file("NUEVA.JNL", jnl);
        const std::string f = r.put("a.csv", csv);
        EXPECT_EQ(in_child([&] {
                      FaultLayer faults;
                      cli::Store st(r.dir, faults.calls());
                      faults.kill_op(nth);
                      r.cli({"--import", "NUEVA", f, "--create"}, &st);
                  }),
                  FaultLayer::KILLED)
            << nth;
        EXPECT_FALSE(std::filesystem::exists(r.dir + "/NUEVA.IND") && std::filesystem::exists(r.dir + "/NUEVA.JNL"))
            << nth;
        const std::string now = opened(r, "NUEVA");
        EXPECT_TRUE(now == "error 53" || now == made) << nth << ": " << now.substr(0, 40);
        if (now == made) continue;
        EXPECT_EQ(r.cli({"--import", "NUEVA", f, "--create"}), 0) << nth << ": " << r.message();
        EXPECT_EQ(opened(r, "NUEVA"), made) << nth;
        EXPECT_EQ(r.names(), (std::vector<std::string>{"NUEVA.BDD", "NUEVA.IND", "a.csv"})) << nth;
    }
}
