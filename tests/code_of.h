#pragma once
#include <functional>

#include "platform/basic_error.h"

// The error number f raises, 0 when it raises none.
inline int code_of(const std::function<void()>& f) {
    try {
        f();
    } catch (BasicError& e) {
        return e.code;
    }
    return 0;
}
