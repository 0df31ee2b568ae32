#pragma once
// What a command of the command line works with besides the database folder: its
// output, its messages, its input and the password. The program's own are the
// standard streams and the terminal (system()); tests hand in their own.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

struct Io {
    std::string dir = ".";                                    // the database folder
    // Standard output; raises BasicError with the cause when it fails.
    std::function<void(std::string_view)> out;
    // One message line for standard error, without the program's name.
    std::function<void(const std::string&)> say;
    // The password typed at the terminal for this prompt; nullopt without a terminal.
    std::function<std::optional<std::string>(const std::string& prompt)> ask;
    std::optional<std::string> password;                      // ZORANTE_PASSWORD
    int stdin_fd = 0;                                         // FILE "-"

    static Io system();
};

// Reads up to n bytes into buf, 0 at the end; raises BasicError when it fails.
using Source = std::function<size_t(char* buf, size_t n)>;

}  // namespace cli
