#pragma once
// Working storage of this subsystem that lives in the program state (so the error
// handler's reset clears it with everything else).
struct DiaryWork {
    int SELDAY = 0;      // the highlighted day; may exceed a shorter month after PgUp/PgDn
    int SHOWMONTH = 0;   // 1..12
    int SHOWYEAR = 0;
};
