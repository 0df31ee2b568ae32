#pragma once
// The window store of WINSAVE/WINREST: 12,288 bytes, all zero at start. It lives
// beside the program state, outside the error handler's reset.
#include <array>
#include <cstdint>

using WindowStore = std::array<uint8_t, 12288>;
