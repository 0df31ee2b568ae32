#pragma once
// Where the terminal face sends printed lines. ZORANTE_PRINTER chooses: a value
// that begins with "|" is a command (run by /bin/sh -c) that gets the lines on its
// standard input, any other value a file the lines are appended to. Unset: "|lp"
// when lp is on the PATH and the print system has a destination, else the file
// IMPRESORA.TXT in the current folder.
// Lines go out as UTF-8 ended by CR LF, gathered into writes of 64 KiB: the first
// line of a job goes out at once (a target that takes nothing says so at once),
// the rest when 64 KiB are gathered and at the end of the job (finish, or the
// destruction of the sink). Printing never hangs: a command that takes
// no input for timeout_ms raises 24, one that cannot start, dies or fails raises
// 25; a file that cannot be opened raises 25, a full disk 27. The default file is
// opened inside the current folder only: a link that leads out of it is refused
// with 25 (a file the user names is his choice).
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

class PrinterSink {
public:
    // The target from the environment.
    PrinterSink();
    // An explicit target ("|command" or a file name); "" = the default.
    explicit PrinterSink(std::string target);
    ~PrinterSink();
    PrinterSink(const PrinterSink&) = delete;
    PrinterSink& operator=(const PrinterSink&) = delete;

    const std::string& target() const { return target_; }
    // "|lp" when lp is on the PATH and a destination is known, else "IMPRESORA.TXT".
    static std::string default_target();

    // One line (CP437, without its CR LF). The command is started, or the file
    // opened, at the first line after a start or a finish.
    void print_line(std::string_view cp437);
    // Ends the job: the gathered lines are written, the command's input is closed and the command waited for (at
    // most timeout_ms, then it is stopped and 24 raised); a command that failed
    // raises 25. Nothing happens when no job is open.
    void finish();
    bool job_open() const { return fd_ >= 0; }
    // Writes the gathered lines now, the job staying open (raises as a line does).
    void flush() { write_gathered_(); }

    // How long a write or the end of the command may take.
    int timeout_ms = 5000;

private:
    void start_();
    void write_all_(const std::string& bytes);
    void write_gathered_();
    // Ends the job; the error number, 0 when it went well. hung: the command took
    // no input for timeout_ms and is stopped at once.
    int close_(bool hung);
    [[noreturn]] void fail_(int code);
    std::string target_;
    bool inside_ = false;   // the default target: a file of the current folder only
    int fd_ = -1;
    pid_t child_ = -1;
    std::string gathered_;        // lines not yet written
    bool pipe_ignored_ = false;   // SIGPIPE ignored by the program: no mask needed
};
