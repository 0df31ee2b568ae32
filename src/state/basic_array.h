#pragma once
// A program array with fixed index bounds, as the program dimensions them
// (LINES(0 TO 250)). An index outside the bounds is error 9, never a stray access.
// Single-precision indexes are rounded as the program rounds them.
#include <array>
#include <cmath>

#include "platform/basic_error.h"

template <class T, int LO, int HI>
class BasicArray {
public:
    static constexpr int lo = LO, hi = HI;
    T& operator()(double i) { return a_[check_(i)]; }
    const T& operator()(double i) const { return a_[check_(i)]; }
    void fill(const T& v) { a_.fill(v); }

private:
    static size_t check_(double i) {
        double r = std::nearbyint(i);  // round half to even
        if (!(r >= LO && r <= HI)) RAISE(err::SUBSCRIPT);
        return static_cast<size_t>(static_cast<long>(r) - LO);
    }
    std::array<T, HI - LO + 1> a_{};
};
