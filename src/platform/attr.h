#pragma once
// The attribute byte of a text-screen cell: the foreground in bits 0-3, the
// background in bits 4-6, blink in bit 7.
#include <cstdint>

struct Attr {
    uint8_t byte = 7;

    // As the system writes a colour byte, fg + 16 * bg: a background from 8 up
    // sets the blink bit, and one from 16 up wraps round.
    static constexpr Attr of(int fg, int bg) { return {static_cast<uint8_t>((bg * 16 + fg) & 0xFF)}; }
    // As the COLOR statement takes them: a foreground from 16 up blinks, and the
    // background has three bits.
    static constexpr Attr colour(int fg, int bg) {
        return {static_cast<uint8_t>((bg & 7) * 16 + (fg & 15) + ((fg & 16) ? 0x80 : 0))};
    }

    constexpr int fg() const { return byte & 15; }
    constexpr int bg() const { return (byte >> 4) & 7; }
    constexpr bool blink() const { return (byte & 0x80) != 0; }
    constexpr Attr blinking(bool on) const { return {static_cast<uint8_t>(on ? byte | 0x80 : byte & 0x7F)}; }
    constexpr bool operator==(const Attr&) const = default;
};
