#pragma once
// The 16-bit little-endian words of the files and of the window store.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The word at p[0], p[1].
inline unsigned le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
inline unsigned le16(std::string_view b, size_t at = 0) {
    return le16(reinterpret_cast<const uint8_t*>(b.data()) + at);
}
// The low 16 bits of v at p[0], p[1].
inline void put_le16(uint8_t* p, unsigned v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
inline std::string le16_bytes(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
