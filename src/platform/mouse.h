#pragma once
// The mouse driver with the functions the dialogs use: 1 show, 2 hide, 3 position
// and buttons, 5 press data, 6 release data. Coordinates are the driver's virtual
// ones: a text cell is 8x8, column = x / 8 + 1, row = y / 8 + 1.
// Without a driver every call answers zeros.
#include <array>
#include <cstdint>

class MouseDriver {
public:
    bool installed = false;

    void call(int16_t& m1, int16_t& m2, int16_t& m3, int16_t& m4);

    // The face reports what the user does; row and column are text cells (1-based).
    void move(int row, int col);
    void press(int button);    // 0 left, 1 right
    void release(int button);
    bool pointer_shown() const { return installed && shown_ == 0; }
    // A release the program has not read yet (function 6), so a wait ends at once.
    bool release_waiting() const { return installed && (btn_[0].releases || btn_[1].releases); }
    // Grows with every release the face reports.
    uint32_t release_serial() const { return serial_; }

private:
    struct Button {
        int16_t presses = 0, releases = 0;
        int16_t px = 0, py = 0, rx = 0, ry = 0;
    };
    std::array<Button, 2> btn_{};
    int16_t held_ = 0, x_ = 0, y_ = 0;
    uint32_t serial_ = 0;
    int shown_ = -1;  // the driver's pointer counter: shown at 0, starts hidden at -1
};
