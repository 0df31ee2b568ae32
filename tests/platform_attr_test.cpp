#include <gtest/gtest.h>

#include "platform/attr.h"

TEST(PlatformAttr, TheTwoWaysTheSystemWritesAColourByte) {
    struct Case {
        Attr got;
        uint8_t want;
    };
    const Case cases[] = {
        {Attr::of(15, 1), 0x1F},       // white on blue
        {Attr::of(12, 9), 0x9C},       // a background from 8 up blinks
        {Attr::of(1, 23), 0x71},       // ... and one from 16 up wraps round
        {Attr::colour(28, 1), 0x9C},   // COLOR 28, 1: blinking light red on blue
        {Attr::colour(12, 9), 0x1C},   // COLOR keeps three bits of background
        {Attr::of(7, 0).blinking(true), 0x87},
        {Attr{0x9C}.blinking(false), 0x1C},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got.byte, c.want) << int(c.want);
    constexpr Attr a = Attr::colour(28, 5);
    static_assert(a.fg() == 12 && a.bg() == 5 && a.blink());
}
