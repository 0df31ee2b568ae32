#pragma once
// Working storage of the form engine; it outlives each form (the option numbers and
// the results survive from one run to the next; the error handler's reset clears it).
#include <array>
#include <string>
#include <vector>

#include "state/basic_array.h"

struct FormWork {
    int next = 0;                                   // next description of the built-in table
    BasicArray<float, 0, 20> LENGTH;                // per field
    BasicArray<std::string, 0, 20> TYPE;
    BasicArray<float, 0, 20> MANDATORY;
    BasicArray<std::string, 0, 20> HELP;
    BasicArray<float, 0, 20> NPRESETS;
    BasicArray<float, 0, 20> NOPTIONS;
    BasicArray<float, 0, 20> OPTNUM;                // current option number of each field
    BasicArray<std::string, 0, 20> RESULTS;         // what GETFIELD returned last time
    std::array<std::array<std::string, 11>, 11> PRESETS{};  // [field 0..10][number 0..10]
    std::array<std::array<std::string, 11>, 11> OPTS{};
    std::vector<std::string> test_items;            // a table of the tests, read after the built-in one
};
