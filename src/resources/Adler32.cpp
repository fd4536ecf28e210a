#include "resources/Adler32.h"

#include <algorithm>
#include <cstdint>

#include "framework/text.h"

std::string Adler32::Checksum(std::string_view text) const {
    constexpr uint32_t kMod = 65521;
    // The sums are taken modulo kMod after each run of 5552 bytes, the most
    // whose sums cannot pass 2^32 from below kMod: the same sums as taken
    // after every byte, the division once a run.
    constexpr size_t kRun = 5552;
    uint32_t s1 = 1, s2 = 0;
    for (size_t at = 0; at < text.size(); at += kRun) {
        const size_t end = std::min(text.size(), at + kRun);
        for (size_t i = at; i < end; ++i) {
            s1 += static_cast<unsigned char>(text[i]);
            s2 += s1;
        }
        s1 %= kMod;
        s2 %= kMod;
    }
    std::string hex = fw::Hex(int64_t(s2) * 65536 + s1);
    return fw::Right("0000000" + hex, 8);
}

bool Adler32::SelfTest() const {
    std::string bytes{char(17), char(34), char(51)};
    return fw::eq(Checksum(bytes), fw::Right("0000000" + fw::Hex(11337831), 8));
}
