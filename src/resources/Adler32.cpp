#include "resources/Adler32.h"

#include <cstdint>

#include "framework/text.h"

std::string Adler32::Checksum(std::string_view text) const {
    constexpr int64_t kMod = 65521;
    int64_t s1 = 1, s2 = 0;
    for (unsigned char b : text) {
        s1 = (s1 + b) % kMod;
        s2 = (s2 + s1) % kMod;
    }
    std::string hex = fw::Hex(s2 * 65536 + s1);
    return fw::Right("0000000" + hex, 8);
}

bool Adler32::SelfTest() const {
    std::string bytes{char(17), char(34), char(51)};
    return fw::eq(Checksum(bytes), fw::Right("0000000" + fw::Hex(11337831), 8));
}
