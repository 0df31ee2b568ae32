#include "platform/terminal/terminal_face.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/terminal/description.h"
#include "platform/terminal/farewell.h"
#include "platform/terminal/keys.h"
#include "platform/terminal/output_watch.h"
#include "platform/terminal/signals.h"

#include "platform/basic_error.h"
#include "platform/printer.h"

namespace {

// Gives the terminal back if curses still has it; safe to call more than once.
// A terminal that was cut off gets its modes back without curses.
void restore_terminal() {
    if (stdscr != nullptr && !isendwin()) {
        tface::output_watch::Guard watched;
        endwin();
    }
    if (tface::output_watch::cut()) tface::signals::restore_modes();
}

// The terminal given back, then the end the signal itself would have made. Ctrl+C
// ends as it always has, with the status 130: the script that started the
// program goes on.
[[noreturn]] void end_by(int sig) {
    restore_terminal();
    if (sig == SIGINT) std::exit(128 + SIGINT);
    tface::signals::die(sig);
}

// What gives the terminal back without curses, for a fault that cannot wait: the
// capabilities without their padding marks ("$<5>").
void add_cap(std::string& out, const char* name, bool with_zero = false) {
    const char* s = tface::description::string_cap(name);
    if (s == nullptr) return;
    if (with_zero) s = tiparm(s, 0);
    for (const char* p = s; p != nullptr && *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            if (const char* end = std::strchr(p, '>')) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
}

// xterm's "Alt sends Esc" mode (metaSendsEscape), saved and set while the
// program runs, so Alt+1 arrives as Esc 1 and not as the 8-bit "±"; restored at
// the end. Curses has no capability for it.
constexpr const char* kMetaEscTake = "\033[?1036s\033[?1036h";
constexpr const char* kMetaEscGive = "\033[?1036r";

std::string reset_bytes(bool mouse, bool meta) {
    std::string out;
    if (mouse) add_cap(out, "XM", true);
    for (const char* cap : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) add_cap(out, cap);
    if (meta) out += kMetaEscGive;
    return out;
}

[[noreturn]] void on_terminate() {
    restore_terminal();
    std::abort();
}

int64_t clock_ms(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

bool env_set(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

// ZORANTE_PALETTE=ansi: the theme's own 16 colours, as they come.
bool theme_colours() {
    const char* v = std::getenv("ZORANTE_PALETTE");
    return v != nullptr && std::strcmp(v, "ansi") == 0;
}

tface::Palette choose_palette() {
    if (!has_colors() || env_set("NO_COLOR")) return tface::Palette::MONO;
    start_color();
    use_default_colors();   // the surround keeps the terminal's own colours
    if (theme_colours()) return COLORS >= 16 ? tface::Palette::COLOUR16 : tface::Palette::COLOUR8;
    if (COLORS >= 0x1000000) return tface::Palette::DIRECT;
    if (COLORS >= 256) return tface::Palette::VGA256;
    // The Linux console ships the VGA's own palette: its ANSI colours are the PC's.
    if (tface::description::is_linux_console())
        return COLORS >= 16 ? tface::Palette::COLOUR16 : tface::Palette::COLOUR8;
    return COLORS >= 16 ? tface::Palette::FAIR16 : tface::Palette::FAIR8;
}

// Ctrl+S and Ctrl+Q are keys here, not flow control: a stray Ctrl+S would freeze
// the screen. Ctrl+C stays the terminal's interrupt. endwin() gives the shell's
// modes back.
void no_flow_control() {
    termios t{};
    if (tcgetattr(STDIN_FILENO, &t) != 0) return;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
    def_prog_mode();
}

constexpr int64_t kFrameMs = 16;  // long output is shown about 60 times a second
// How long a terminal asked to grow has to do it; a window manager takes a moment.
constexpr int64_t kGrowMs = 1000;

tface::Size tty_size() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0) return {};
    return {ws.ws_row, ws.ws_col};
}

void send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a request that does not go out asks nothing
        done += static_cast<size_t>(n);
    }
}

}  // namespace

TerminalFace::TerminalFace() {
    std::setlocale(LC_ALL, "");
    // Numbers are read and written with a point whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
    // Box drawing and accents need a UTF-8 terminal; a bare "C" locale is
    // usually a misconfigured one, not a terminal that cannot show them.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    // A terminal that cannot place the cursor (TERM=dumb) is refused before
    // anything is sent to it, as one curses does not know.
    if (!tface::description::can_draw_screen()) {
        std::fputs("zorante: esta terminal no se puede usar (revise TERM)\n", stderr);
        std::exit(1);
    }
    tface::signals::install();
    tface::output_watch::install();
    std::atexit(restore_terminal);
    std::set_terminate(on_terminate);
    tface::output_watch::Guard watched;
    // The PC's colours where the terminal takes them, though its description says
    // fewer (the theme's 16 are enough for those who asked for them).
    const std::string bright = tface::description::bright_description(theme_colours() ? 16 : 256);
    if (newterm(bright.empty() ? nullptr : bright.c_str(), stdout, stdin) == nullptr) {
        std::fputs("zorante: esta terminal no se puede usar (revise TERM)\n", stderr);
        std::exit(1);
    }
    tface::signals::chain_resize();
    cbreak();
    noecho();
    nonl();
    no_flow_control();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);
    keys_.setup();
    presenter_ = std::make_unique<tface::Presenter>(choose_palette());
    curs_set(0);
    grow_window();
    const char* m = std::getenv("ZORANTE_MOUSE");
    mouse_ = m != nullptr && std::strcmp(m, "1") == 0;
    if (mouse_) {
        mouseinterval(0);  // presses and releases as they happen, no clicks
        mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED |
                      REPORT_MOUSE_POSITION,
                  nullptr);
    }
    if (tface::description::takes_window_ops()) {
        send(kMetaEscTake);
        meta_taken_ = true;
    }
    tface::signals::prepare_reset(reset_bytes(mouse_, meta_taken_));
    tface::signals::keep_program_modes();
}

TerminalFace::~TerminalFace() {
    restore_terminal();
    give_back();
}

void TerminalFace::grow_window() {
    const tface::Size was{LINES, COLS};
    if (was.holds_screen() || !tface::description::takes_window_ops()) return;
    const tface::Size want{std::max(was.rows, int{Screen::ROWS}), std::max(was.cols, int{Screen::COLS})};
    send(tface::size_request(want));
    // The terminal says it has grown with SIGWINCH, which wakes the self-pipe.
    const int64_t end = now_ms() + kGrowMs;
    tface::Size now = tty_size();
    for (int64_t left; !now.holds_screen() && (left = end - now_ms()) > 0;) {
        pollfd p{tface::signals::wake_fd(), POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(left));
        check_signal();
        now = tty_size();
    }
    if (!now.holds_screen()) return;  // the notice says how to grow it
    resize_term(now.rows, now.cols);
    size_before_ = was;
    size_asked_ = now;
}

void TerminalFace::give_back() {
    if (meta_taken_ && !tface::output_watch::cut()) {
        tface::output_watch::Guard watched;
        send(kMetaEscGive);
    }
    meta_taken_ = false;
    give_size_back();
}

void TerminalFace::give_size_back() {
    if (!size_before_ || tface::output_watch::cut()) return;
    tface::output_watch::Guard watched;
    if (tty_size() == size_asked_) send(tface::size_request(*size_before_));
    size_before_.reset();
}

void TerminalFace::finish(const Screen& last) {
    if (ended_) return;
    ended_ = true;
    restore_terminal();
    if (leave_rows_ > 0 && !tface::output_watch::cut()) {
        tface::output_watch::Guard watched;
        tface::write_rows(last, leave_rows_, presenter_->palette());
    }
    give_back();
    // The job is closed and its command waited for; a fault this late has no
    // screen left to be shown on, so it ends quietly.
    printer_.reset();
}

int64_t TerminalFace::now_ms() { return clock_ms(CLOCK_MONOTONIC); }

WallTime TerminalFace::wall() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm t{};
    localtime_r(&ts.tv_sec, &t);
    WallTime w;
    w.year = t.tm_year + 1900;
    w.month = t.tm_mon + 1;
    w.day = t.tm_mday;
    w.hour = t.tm_hour;
    w.minute = t.tm_min;
    w.second = t.tm_sec;
    w.millis = static_cast<int>(ts.tv_nsec / 1000000);
    w.weekday = t.tm_wday;
    return w;
}

void TerminalFace::check_signal() {
    if (int sig = tface::signals::take()) {
        // The lines printed so far reach the printer, as if each had gone out at once.
        if (printer_ && printer_->job_open()) {
            printer_->timeout_ms = 1000;
            try {
                printer_->flush();
            } catch (const BasicError&) {
            }
        }
        // A hung-up terminal has no window left to resize.
        if (sig != SIGHUP) {
            restore_terminal();
            give_back();
        }
        end_by(sig);
    }
    // A terminal that took nothing for so long is as good as hung up.
    if (tface::output_watch::cut()) end_by(SIGHUP);
    if (tface::signals::take_continued()) resume();
}

void TerminalFace::resume() {
    // While the program was stopped the shell may have had the terminal: with its
    // modes changed, curses takes it back as after a shell escape (modes, keypad,
    // alternate screen); either way the whole screen is drawn anew.
    if (tface::signals::modes_changed() && !isendwin()) {
        tface::output_watch::Guard watched;
        endwin();
    }
    presenter_->redraw();
    presented_version_ = ~uint64_t{0};
}

void TerminalFace::present(Machine& pc) {
    {
        tface::output_watch::Guard watched;
        presenter_->present(pc.screen);
    }
    if (tface::output_watch::cut()) check_signal();
    presented_version_ = pc.screen.version();
    dirty_since_ = -1;
}

void TerminalFace::screen_changed(Machine& pc) {
    if (tface::signals::pending()) check_signal();
    if (pc.screen.version() == presented_version_) return;
    int64_t now = clock_ms(CLOCK_MONOTONIC_COARSE);
    if (dirty_since_ < 0) dirty_since_ = now;
    else if (now - dirty_since_ >= kFrameMs) present(pc);
}

bool TerminalFace::mouse_event(Machine& pc, bool drop) {
    MEVENT ev{};
    if (getmouse(&ev) != OK || !mouse_ || drop) return false;
    const tface::ScreenCell at = tface::screen_cell(presenter_->origin(), ev.y, ev.x);
    pc.mouse.move(at.row, at.col);
    if (ev.bstate & BUTTON1_PRESSED) pc.mouse.press(0);
    if (ev.bstate & BUTTON1_RELEASED) pc.mouse.release(0);
    if (ev.bstate & BUTTON3_PRESSED) pc.mouse.press(1);
    if (ev.bstate & BUTTON3_RELEASED) pc.mouse.release(1);
    return true;
}

bool TerminalFace::backlog_room(size_t batch) const {
    // While the notice shows, what is typed is read only to be dropped.
    return presenter_->too_small() || backlog_.size() + batch < kBacklog;
}

bool TerminalFace::read_input(Machine& pc) {
    std::vector<tface::Input> batch;
    bool came = false;
    wint_t wc = 0;
    auto more = [&] {
        // An Esc last in the batch may be Alt with the key that follows.
        const bool esc_last = !batch.empty() && batch.back().kind == tface::Input::CHAR && batch.back().ch == 0x1B;
        return backlog_room(batch.size()) || esc_last;
    };
    for (int r; more() && (r = get_wch(&wc)) != ERR;) {
        // While the notice covers the screen the user cannot see what a key would
        // do, so what is typed or clicked then is dropped.
        const bool blind = presenter_->too_small();
        if (wc == KEY_RESIZE && r == KEY_CODE_YES) {
            presenter_->resized();
            presented_version_ = ~uint64_t{0};
        } else if (wc == KEY_MOUSE && r == KEY_CODE_YES) {
            if (mouse_event(pc, blind)) came = true;
        } else if (blind) {
            continue;
        } else if (r != KEY_CODE_YES) {
            batch.push_back(tface::Input::character(static_cast<char32_t>(wc)));
        } else {
            batch.push_back(tface::Input::dos(keys_.translate(static_cast<int>(wc))));
        }
    }
    for (tface::Delivery& d : tface::decode(batch)) backlog_.push_back(std::move(d));
    if (presenter_->too_small()) return came;
    while (!backlog_.empty() && !pc.kbd.full()) {
        const tface::Delivery& d = backlog_.front();
        if (d.typed) pc.kbd.type(static_cast<uint8_t>(d.key[0]));
        else pc.kbd.push(d.key);
        backlog_.pop_front();
        came = true;
    }
    return came;
}

bool TerminalFace::sleep_until(Machine& pc, int64_t deadline_ms) {
    for (;;) {
        int timeout = -1;
        if (deadline_ms >= 0) {
            int64_t left = deadline_ms - now_ms();
            if (left <= 0) return false;
            timeout = static_cast<int>(left);
        }
        // A full backlog leaves the keys in the terminal: poll(2) then watches only
        // for signals, so waiting stays asleep.
        const int in = backlog_room(0) ? STDIN_FILENO : -1;
        pollfd fds[2] = {{in, POLLIN, 0}, {tface::signals::wake_fd(), POLLIN, 0}};
        int n = ::poll(fds, 2, timeout);
        check_signal();
        if (n > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
            // The terminal is gone: end as a hang-up would.
            end_by(SIGHUP);
        }
        bool came = read_input(pc);
        if (pc.screen.version() != presented_version_) present(pc);  // a resize redraws
        if (came) return true;
    }
}

void TerminalFace::wait(Machine& pc, int64_t deadline_ms) {
    check_signal();
    bool came = read_input(pc);
    present(pc);
    // Once the program waits for the user, the listing is over: hand the job to the
    // spooler now, with the screen already showing where the program is (a late
    // printer fault still reaches the program's error handler).
    if (printer_ && printer_->job_open()) {
        printer_->finish();
        came = read_input(pc) || came;
    }
    if (!came) sleep_until(pc, deadline_ms);
}

void TerminalFace::sleep(Machine& pc, int64_t ms) {
    check_signal();
    present(pc);
    int64_t end = now_ms() + ms;
    while (now_ms() < end) sleep_until(pc, end);
}

void TerminalFace::poll(Machine& pc) {
    check_signal();
    read_input(pc);
    screen_changed(pc);
}

void TerminalFace::tone(int hz, double /*ms*/) {   // the bell has no length
    if (!bell_.note(hz)) return;
    {
        tface::output_watch::Guard watched;
        beep();
    }
    if (tface::output_watch::cut()) check_signal();
}

void TerminalFace::print_line(std::string_view cp437) {
    if (!printer_) printer_ = std::make_unique<PrinterSink>();
    printer_->print_line(cp437);
}
