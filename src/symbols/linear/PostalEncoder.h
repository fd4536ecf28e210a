#pragma once
// The encoders of POSTNET and PLANET (two bar heights) and of the 4-state
// customer code (four bar states): from the data as typed to the characters
// encoded, their check character included, and the bars. They read no module
// property and draw nothing: the makers (BarPatternModule::makeIntelligentMail,
// make4SCC) paint from the result. Intelligent Mail has its own encoder
// (IntelligentMail.h, encodeIntelligentMail).

#include <string>

namespace postal {

// The digits of s, in order: a ZIP code is typed with its hyphen.
std::string digitsOf(const std::string& s);
// The characters "0" to "9" and "A" to "Z" of s, in order (lower case dropped):
// a postcode is typed with its space.
std::string base36Of(const std::string& s);

// ---- POSTNET and PLANET ----

// The five bars of a digit, 'F' full and 'H' half height; PLANET's are the
// other way round. Empty for anything but "0" … "9".
std::string postnetDigit(char digit, bool planet);

struct PostnetRequest {
    std::string data;  // the ZIP code or PLANET number as typed
    bool planet = false;
};

struct PostnetSymbol {
    std::string digits;  // the digits encoded, the check digit last
    std::string bars;    // 'F' full, 'H' half, the frame bars at both ends included
};

PostnetSymbol encodePostnet(const PostnetRequest& request);

// ---- 4-state customer code ----

// The four bars of a character, 't' tracker, 'a' ascender, 'd' descender,
// 'h' full; "(" the start bar, ")" the stop bar. Empty for any other character.
std::string fourStateCharacter(char c);

struct FourStateRequest {
    std::string data;  // the postcode and delivery point as typed
};

struct FourStateSymbol {
    std::string characters;  // the characters encoded, the check character last
    std::string bars;        // the bar states, start and stop bars included
};

FourStateSymbol encodeFourState(const FourStateRequest& request);

}  // namespace postal
