#pragma once
// Working storage of this subsystem that lives in the program state (so the error
// handler's reset clears it with everything else).
#include <string>

#include "state/basic_array.h"

struct CreateWork {
    BasicArray<std::string, 0, 14> NEWNAMES;  // accepted field names; 0 stays empty
    std::string NEWKEY1, NEWKEY2;             // the new password as typed twice
};
