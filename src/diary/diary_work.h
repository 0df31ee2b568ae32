#pragma once
// Working storage of this subsystem that lives in the program state (so the error
// handler's reset clears it with everything else).
struct DiaryWork {
};
