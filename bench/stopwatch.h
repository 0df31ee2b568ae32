#pragma once
// How long a call takes, in milliseconds of the monotonic clock.
#include <chrono>

template <class F> double ms(F f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
