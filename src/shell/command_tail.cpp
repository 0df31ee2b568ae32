#include "shell/command_tail.h"

#include "screen/basic.h"

std::string NORMALTAIL(const std::string& raw) {
    std::string t = raw.substr(0, raw.find('\r'));
    t = LTRIM(t);
    return UCASE(t);
}

bool PARSEBATCH(const std::string& tail, BatchSwitch& out) {
    const std::string ext = tail + " ";
    const long p = INSTR(ext, "/B");
    if (p == 0) return false;
    const long q = INSTR(ext, " ", p);
    long d = p + 2;  // 1-based: first character after the switch
    while (d <= static_cast<long>(ext.size()) && ext[d - 1] >= '0' && ext[d - 1] <= '9') ++d;
    out.field = static_cast<float>(VAL(MID(ext, p + 2, d - (p + 2))));
    // The blank that ends the word is not part of the text.
    out.text = MID(ext, d, q - d);
    return true;
}
