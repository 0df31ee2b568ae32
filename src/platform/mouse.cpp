/*
 * Keeps the pointer and button state that move(), press() and release() update, and answers the
 * program's numbered calls from it. The call number comes in through m1, and results overwrite the
 * same four arguments.
 */
#include "platform/mouse.h"

void MouseDriver::call(int16_t& m1, int16_t& m2, int16_t& m3, int16_t& m4) {
    if (!installed) {
        m1 = m2 = m3 = m4 = 0;
        return;
    }
    switch (m1) {
    case 0:  // reset: pointer hidden in the middle of the screen, counts cleared
        btn_ = {};
        held_ = 0;
        x_ = 320;
        y_ = 96;
        shown_ = -1;
        m1 = -1;
        m2 = 2;
        break;
    case 1:
        // Hides add up and a show takes back one, stopping at 0, so two hides need two shows.
        if (shown_ < 0) ++shown_;
        break;
    case 2:
        --shown_;
        break;
    case 3:
        m2 = held_;
        m3 = x_;
        m4 = y_;
        break;
    case 4:
        x_ = m3;
        y_ = m4;
        break;
    case 5:
    case 6: {
        // Kept before m1 is overwritten with the held buttons.
        const bool press = m1 == 5;
        m1 = held_;
        if (m2 < 0 || m2 > 1) {  // a button this driver does not have
            m2 = m3 = m4 = 0;
            break;
        }
        Button& b = btn_[m2];
        if (press) {
            m2 = b.presses;
            m3 = b.px;
            m4 = b.py;
            // Counts start again once read, but the position of the last press stays.
            b.presses = 0;
        } else {
            m2 = b.releases;
            m3 = b.rx;
            m4 = b.ry;
            b.releases = 0;
        }
        break;
    }
    default:
        break;
    }
}

void MouseDriver::move(int row, int col) {
    // Cells are 8 units wide and high, counted from 1: row 13, column 41 gives 320, 96, the reset
    // position.
    x_ = static_cast<int16_t>((col - 1) * 8);
    y_ = static_cast<int16_t>((row - 1) * 8);
}

void MouseDriver::press(int button) {
    if (button < 0 || button > 1) return;
    held_ = static_cast<int16_t>(held_ | (1 << button));
    Button& b = btn_[button];
    // The count stops at its maximum rather than overflowing.
    if (b.presses < INT16_MAX) ++b.presses;
    b.px = x_;
    b.py = y_;
}

void MouseDriver::release(int button) {
    if (button < 0 || button > 1) return;
    held_ = static_cast<int16_t>(held_ & ~(1 << button));
    Button& b = btn_[button];
    if (b.releases < INT16_MAX) ++b.releases;
    ++serial_;
    b.rx = x_;
    b.ry = y_;
}
