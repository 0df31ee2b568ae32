/*
 * Gets a password and tests it against a database's key before a command goes on. need_password
 * takes io.password, or else asks through io.ask, and hands the text to opens, which compares it
 * in two forms. ask_terminal changes the terminal's mode and three signal handlers for the length
 * of one line, and leaves the old mode in tty_saved for the handler.
 */
#include "shell/cli/password.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

#include "platform/cp437.h"
#include "shell/cli/failure.h"
#include "shell/cli/values.h"

namespace cli {

namespace {
// The form's field: leading blanks go, a-z become capitals.
std::string as_form_takes(std::string cp) {
    // A text of blanks alone has no first character to keep, so all of it is erased.
    cp.erase(0, cp.find_first_not_of(' ') == std::string::npos ? cp.size() : cp.find_first_not_of(' '));
    for (char& c : cp)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return cp;
}

// Caps Lock's turn of the two letters outside a-z that it changes.
std::string caps_turned(std::string cp) {
    for (char& c : cp) {
        // The cast matters where char is signed: 0xA4 would be negative there and match no case.
        switch (static_cast<uint8_t>(c)) {
        case 0xA4: c = static_cast<char>(0xA5); break;   // ñ Ñ
        case 0xA5: c = static_cast<char>(0xA4); break;
        case 0x87: c = static_cast<char>(0x80); break;   // ç Ç
        case 0x80: c = static_cast<char>(0x87); break;
        default: break;
        }
    }
    return cp;
}
}  // namespace

bool opens(const std::string& typed, const std::string& key) {
    // A character without a CP437 form can be in no password.
    for (size_t i = 0; i < typed.size();) {
        // Bad UTF-8 does not move i, so returning at once also keeps the loop from standing still.
        const long c = next_code_point(typed, i);
        if (c < 0 || cp437::from_unicode(static_cast<char32_t>(c)) < 0) return false;
    }
    const std::string cp = cp437::from_utf8(typed);
    // With the key AÑO, "año" first becomes "AñO" and fails; with ñ turned it becomes "AÑO" and
    // opens.
    return !key.empty() && (as_form_takes(cp) == key || as_form_takes(caps_turned(cp)) == key);
}

void need_password(Io& io, const std::string& base, const std::string& key) {
    std::optional<std::string> typed = io.password;
    // A password that is set but empty is not asked for again; it fails just below.
    if (!typed && io.ask) typed = io.ask("Clave de " + U(base) + ": ");
    if (!typed || typed->empty())
        throw Failure{BAD_INPUT, U(base) + " tiene clave: escribala en la terminal o en ZORANTE_PASSWORD"};
    if (!opens(*typed, key)) throw Failure{BAD_INPUT, U(base) + ": clave incorrecta"};
}

namespace {
// The terminal as it was, for a signal that comes while echo is off.
int tty_fd = -1;
struct termios tty_saved;
// Echo comes back first; then the signal is raised again with its default action, so that the
// program still ends by it.
void give_back(int sig) {
    ::tcsetattr(tty_fd, TCSAFLUSH, &tty_saved);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
}  // namespace

std::optional<std::string> ask_terminal(const std::string& prompt) {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct termios was;
    if (::tcgetattr(fd, &was) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    // Filled before the handlers go in, since a signal may come right after.
    tty_fd = fd;
    tty_saved = was;
    void (*old[3])(int);
    const int sigs[3] = {SIGINT, SIGTERM, SIGHUP};
    for (int i = 0; i < 3; ++i) old[i] = std::signal(sigs[i], give_back);
    struct termios quiet = was;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // With ECHO off, this still echoes the Enter, so later output starts on a new line.
    quiet.c_lflag |= ECHONL;
    (void)!::write(fd, prompt.data(), prompt.size());
    ::tcsetattr(fd, TCSAFLUSH, &quiet);
    std::string line;
    char c;
    for (;;) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == '\n') break;
        line += c;
    }
    ::tcsetattr(fd, TCSAFLUSH, &was);
    // The handlers go back only after the mode does; the other way round, a signal in between
    // could leave echo off.
    for (int i = 0; i < 3; ++i) std::signal(sigs[i], old[i]);
    tty_fd = -1;
    ::close(fd);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace cli
