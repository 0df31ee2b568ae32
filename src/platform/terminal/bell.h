#pragma once
// What the speaker sounds on a terminal: nothing, except that the warning tune
// (1760, 1976, 1047, 1760 Hz) rings the bell once. It is recognised by its first
// two notes; the clicks and every other tone stay silent.
namespace tface {

class TuneBell {
public:
    // A tone starts; true when the bell should ring now.
    bool note(int hz) {
        bool ring = near(last_, 1760) && near(hz, 1976);
        last_ = hz;
        return ring;
    }

private:
    static bool near(int hz, int want) { return hz > want - 8 && hz < want + 8; }
    int last_ = 0;
};

}  // namespace tface
