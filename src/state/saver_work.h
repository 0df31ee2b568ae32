#pragma once
// Working storage of this subsystem that lives in the program state (so the error
// handler's reset clears it with everything else).
#include <cstdint>

struct SaverWork {
    int SAVERROW = 0;      // row offset of the digits; 0 reads as 10
    int SAVERCOL = 0;      // column offset; 0 reads as 3
    int LASTSECOND = 0;    // units digit of the seconds at the last tick, -1 after 9
    uint64_t seed = 0;     // the placement's random generator; 0 = not seeded yet
};
