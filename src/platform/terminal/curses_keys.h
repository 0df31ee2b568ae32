#pragma once
// The terminal's key codes (curses) as PC keys, with the numeric keypad in
// application mode giving digits and operators as with Num Lock on.
#include <map>
#include <string>

namespace tface {

class CursesKeys {
public:
    // Teaches curses the keypad sequences its terminal description lacks.
    void setup();
    // The DOS key for a curses key code; "" when the PC has no such key.
    std::string translate(int code) const;

private:
    std::map<int, std::string> keypad_;
};

}  // namespace tface
