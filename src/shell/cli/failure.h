#pragma once
// How a command of the command line ends when it cannot do its work: the exit
// status (1 the system failed, 2 a usage error or bad input) and the message.
#include <string>

namespace cli {

constexpr int FAILED = 1, BAD_INPUT = 2;

struct Failure {
    int status;
    std::string message;
};

// The cause of a file layer error number, in words: "disco lleno (error 61)".
std::string cause(int code);

}  // namespace cli
