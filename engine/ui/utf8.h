#pragma once
// Reading UTF-8 text one sign at a time.

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// Bytes of the sequence a lead byte starts; 0 for a continuation byte or an invalid lead.
inline std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 0;
}

// Decodes the sign at `i` into `cp`; returns its length in bytes (at least 1, so that broken
// text still advances: a broken byte reads as itself).
inline std::size_t Decode(std::string_view s, std::size_t i, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t n = SequenceLength(lead);
    if (n == 0 || i + n > s.size()) n = 1;
    const unsigned leadBits = n == 1 ? 0xffu : (0xffu >> (n + 1));
    cp = static_cast<char32_t>(lead & leadBits);
    for (std::size_t k = 1; k < n; ++k)
        cp = (cp << 6) | static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3fu);
    return n;
}

}  // namespace engine::utf8
