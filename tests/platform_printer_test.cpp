#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "platform/print_system.h"
#include "rig.h"

TEST(PlatformPrinter, FileTargetGetsUtf8LinesEndedByCrLf) {
    Rig rig;
    const std::string path = rig.dir + "/LISTADO.TXT";
    {
        PrinterSink sink(path);
        sink.print_line("");
        sink.print_line(T("AÑO  ═") + "\x0c");  // control bytes go out as their glyphs
        sink.finish();
        EXPECT_FALSE(sink.job_open());
    }
    {
        PrinterSink sink(path);             // lines are appended
        sink.print_line("FIN");
    }
    EXPECT_EQ(rig.file("LISTADO.TXT"), "\r\nAÑO  ═♀\r\nFIN\r\n");
}

TEST(PlatformPrinter, CommandTargetGetsTheLinesOnItsInput) {
    Rig rig;
    PrinterSink sink("|cat > '" + rig.dir + "/SALIDA.TXT'");
    for (int i = 0; i < 2000; ++i) sink.print_line(std::string(60, static_cast<char>('A' + i % 26)));
    sink.finish();
    const std::string out = rig.file("SALIDA.TXT");
    ASSERT_EQ(out.size(), 2000u * 62);
    EXPECT_EQ(out.substr(62 * 27, 62), std::string(60, 'B') + "\r\n");
    // The next line starts a new job.
    sink.print_line("OTRA");
    sink.finish();
    EXPECT_EQ(rig.file("SALIDA.TXT"), "OTRA\r\n");
}

TEST(PlatformPrinter, CommandsThatFailOrGoAwayAreFaults) {
    for (const char* cmd : {"|exit 3", "|true", "|no-such-command-zorante", "|exec 0<&-; sleep 1"}) {
        PrinterSink sink(cmd);
        const int code = code_of([&] {
            sink.print_line("UNO");
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            sink.print_line("DOS");
            sink.finish();
        });
        EXPECT_EQ(code, 25) << cmd;
        EXPECT_FALSE(sink.job_open()) << cmd;
    }
}

TEST(PlatformPrinter, ACommandThatHangsIsStoppedWithin24) {
    using std::chrono::milliseconds;
    using std::chrono::steady_clock;
    Rig rig;
    // A command that takes no lines and would end by itself later, saying how it
    // ended: "TERM" when it was stopped, "FIN" when it ran its course.
    const auto hanging = [&](const char* seconds) {
        return "|trap 'echo TERM > \"" + rig.dir + "/COMO\"; exit 1' TERM; sleep " + seconds + " & wait; echo FIN > \"" +
               rig.dir + "/COMO\"";
    };
    // Lines it does not take: stopped once the write has waited its time, not
    // waited for a second time (that would outlast the command's 1.7 s).
    {
        PrinterSink sink(hanging("1.7"));
        sink.timeout_ms = 1000;
        const auto t0 = steady_clock::now();
        int code = 0;
        for (int i = 0; i < 1000 && !code; ++i) code = code_of([&] { sink.print_line(std::string(4000, 'X')); });
        EXPECT_EQ(code, 24);
        EXPECT_GE(steady_clock::now() - t0, milliseconds(1000));
        EXPECT_FALSE(sink.job_open());
        EXPECT_EQ(rig.file("COMO"), "TERM\n");
    }
    // A short job that fits the pipe: the end of the job waits its time, then 24,
    // long before the command would have ended.
    std::filesystem::remove(rig.dir + "/COMO");
    {
        PrinterSink sink(hanging("30"));
        sink.timeout_ms = 300;
        sink.print_line("UNO");
        const auto t0 = steady_clock::now();
        EXPECT_EQ(code_of([&] { sink.finish(); }), 24);
        EXPECT_GE(steady_clock::now() - t0, milliseconds(300));
        EXPECT_FALSE(sink.job_open());
        EXPECT_EQ(rig.file("COMO"), "TERM\n");
    }
}

TEST(PlatformPrinter, FilesThatCannotBeWritten) {
    EXPECT_EQ(code_of([] { PrinterSink("/no-such-folder-zorante/X.TXT").print_line("A"); }), 25);
    EXPECT_EQ(code_of([] { PrinterSink("/dev/full").print_line("A"); }), 27);
    Rig rig;
    const std::string fifo = rig.dir + "/LPT1";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(code_of([&] { PrinterSink(fifo).print_line("A"); }), 25);  // nobody reads it
}

namespace {

// Sets a variable (nullptr: unsets it) for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(PlatformPrinter, LpOnlyWhenThePrintSystemHasADestination) {
    Rig rig;
    // A folder with its own lp, and an lpstat that answers as the case says.
    rig.write_file("lp", "#!/bin/sh\ncat >/dev/null\n");
    chmod((rig.dir + "/lp").c_str(), 0755);
    EnvVar path("PATH", (rig.dir + ":/usr/bin:/bin").c_str());
    EnvVar printer("PRINTER", nullptr), lpdest("LPDEST", nullptr), target("ZORANTE_PRINTER", nullptr);
    struct Case {
        const char* what;
        const char* lpstat;   // its script; nullptr: no lpstat at all
        const char* want;
    };
    const Case cases[] = {
        {"a default destination", "echo 'system default destination: OFICINA'", "|lp"},
        {"none", "echo 'no system default destination'", "IMPRESORA.TXT"},
        {"asked in English", "[ \"$LC_ALL\" = C ] && echo 'system default destination: X' || echo 'destino: X'", "|lp"},
        {"no scheduler", "echo 'lpstat: scheduler not running' >&2; exit 1", "IMPRESORA.TXT"},
        {"no lpstat", nullptr, "IMPRESORA.TXT"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(rig.dir + "/lpstat");
        if (c.lpstat) {
            rig.write_file("lpstat", std::string("#!/bin/sh\n") + c.lpstat + "\n");
            chmod((rig.dir + "/lpstat").c_str(), 0755);
        }
        EXPECT_EQ(PrinterSink().target(), c.want) << c.what;
    }
    {
        EnvVar p("PRINTER", "OFICINA");   // no lpstat needed
        EXPECT_EQ(PrinterSink().target(), "|lp");
    }
    {
        EnvVar p("LPDEST", "OFICINA");
        EXPECT_EQ(PrinterSink().target(), "|lp");
    }
    // An lpstat that does not answer is no destination, and is not waited for.
    // (It would name a destination, but only after 30 s.)
    rig.write_file("lpstat", "#!/bin/sh\nsleep 30\necho 'system default destination: TARDE'\n");
    chmod((rig.dir + "/lpstat").c_str(), 0755);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(print_destination_known(300));
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(300));
}

TEST(PlatformPrinter, TargetComesFromTheEnvironment) {
    const char* old = std::getenv("ZORANTE_PRINTER");
    const std::string saved = old ? old : "";
    setenv("ZORANTE_PRINTER", "|lp -t ZORANTE", 1);
    EXPECT_EQ(PrinterSink().target(), "|lp -t ZORANTE");
    unsetenv("ZORANTE_PRINTER");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/no-such-folder-zorante", 1);
    EXPECT_EQ(PrinterSink().target(), "IMPRESORA.TXT");
    setenv("PATH", path.c_str(), 1);
    if (old) setenv("ZORANTE_PRINTER", saved.c_str(), 1);
}

TEST(PlatformPrinter, TheDefaultFileNeverFollowsALinkOutOfTheFolder) {
    Rig rig;
    const std::string data = rig.dir + "/datos";
    std::filesystem::create_directory(data);
    rig.write_file("FUERA.TXT", "secreto");
    std::filesystem::create_symlink(rig.dir + "/FUERA.TXT", data + "/IMPRESORA.TXT");
    const char* old = std::getenv("ZORANTE_PRINTER");
    const std::string saved = old ? old : "";
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    unsetenv("ZORANTE_PRINTER");
    setenv("PATH", "/no-such-folder-zorante", 1);   // no lp: the default is the file
    const std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(data);
    const int code = code_of([] { PrinterSink().print_line("LISTADO"); });
    // A link to a file of the folder keeps working; a file the user names is his choice.
    std::filesystem::remove(data + "/IMPRESORA.TXT");
    std::filesystem::create_symlink("LISTA.TXT", data + "/IMPRESORA.TXT");
    const int inside = code_of([] { PrinterSink("").print_line("DENTRO"); });
    std::filesystem::current_path(cwd);
    setenv("PATH", path.c_str(), 1);
    if (old) setenv("ZORANTE_PRINTER", saved.c_str(), 1);
    EXPECT_EQ(code, 25);
    EXPECT_EQ(rig.file("FUERA.TXT"), "secreto");
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(rig.file("datos/LISTA.TXT"), "DENTRO\r\n");
    PrinterSink named(data + "/IMPRESORA.TXT");
    named.print_line("ELEGIDO");
    named.finish();
    EXPECT_EQ(rig.file("datos/LISTA.TXT"), "DENTRO\r\nELEGIDO\r\n");
}

TEST(PlatformPrinter, GatheredLinesAreNeverLost) {
    Rig rig;
    const std::string line(70, 'L');
    auto listing = [&](int n) {
        std::string all;
        for (int i = 0; i < n; ++i) all += line + std::to_string(i) + "\r\n";
        return all;
    };
    // A sink that ends without finish still writes what it gathered.
    {
        PrinterSink sink(rig.dir + "/A.TXT");
        for (int i = 0; i < 3000; ++i) sink.print_line(line + std::to_string(i));
    }
    EXPECT_EQ(rig.file("A.TXT"), listing(3000));
    // finish writes the rest, and the command has every line when it ends.
    PrinterSink sink("|cat > '" + rig.dir + "/B.TXT'");
    for (int i = 0; i < 3000; ++i) sink.print_line(line + std::to_string(i));
    sink.finish();
    EXPECT_EQ(rig.file("B.TXT"), listing(3000));
    // A command that quits in the middle of a long listing is a fault, wherever
    // the gathered lines meet it.
    PrinterSink early("|head -c 1000 >/dev/null");
    const int code = code_of([&] {
        for (int i = 0; i < 20000; ++i) early.print_line(line);
        early.finish();
    });
    EXPECT_EQ(code, 25);
    EXPECT_FALSE(early.job_open());
}
