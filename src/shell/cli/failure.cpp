/*
 * Puts file layer error numbers into words for failure messages.
 */
#include "shell/cli/failure.h"

#include "platform/error_codes.h"

namespace cli {

std::string cause(int code) { return std::string(err::text(code)) + " (error " + std::to_string(code) + ")"; }

}  // namespace cli
