#pragma once
// Working storage of this subsystem that lives in the program state (so the error
// handler's reset clears it with everything else). It starts afresh at every opening.
#include <string>

struct CalcWork {
    double ACCUM = 0;           // the running result
    std::string ENTRY;          // the number being typed
    bool POINTSET = false;      // a point has been typed into ENTRY
    double MEMREG = 0;          // the memory register
    int CALCX = 3;              // left column of the window, 2..50
    int CALCY = 10;             // top row + 5, 6..13
    bool request = false;       // the caller asked for a result (RESULT was 1.0)
    std::string callerhelp;     // HELPKEY as the caller left it
};
