#pragma once
// What the form engine remembers from one form to the next (the error handler's
// reset clears it): the option each field was turned to with PgUp/PgDn and the
// options it was turned through, and a shading the last form was asked for and
// could not do, being left by Esc.
#include <array>
#include <string>

#include "state/basic_array.h"

struct FormWork {
    BasicArray<float, 0, 20> OPTNUM;                        // current option number of each field
    std::array<std::array<std::string, 11>, 11> OPTS{};     // [field 0..10][number 0..10]
    bool erase = false;                                     // the next form ends shaded away
};
