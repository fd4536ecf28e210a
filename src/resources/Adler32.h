#pragma once
// The Adler-32 checksum (RFC 1950) that closes the prefs file and the settings
// block of every document, written as eight upper-case hexadecimal digits.

#include <string>
#include <string_view>

class Adler32 {
public:
    // The value of the UTF-8 bytes of `text`: "" gives "00000001", "abc" "024D0127".
    std::string Checksum(std::string_view text) const;
    // Checks the arithmetic against the bytes 11 22 33 (hex), which give 00AD0067.
    bool SelfTest() const;
};
