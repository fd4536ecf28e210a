#pragma once
// The user guide read as its checks read it: its sections, the control names it
// sets in bold, its menu paths and key chords, the code spans it quotes and the
// examples of its refusals. Pure text work: what the program says of each is
// the tests' business (guide_test.cpp).

#include <string>
#include <vector>

namespace guide {

// docs/UserGuide.md of the checkout.
std::string readGuide();

struct Section {
    int level = 0;      // 2 for "## ", 3 for "### "
    std::string title;  // the heading's text
    std::string text;   // what follows it, up to the next heading of any level
};
// The headings outside fenced code, in order; the text before the first one is
// not a section.
std::vector<Section> sections(const std::string& markdown);
// The section of that title (the first one), empty when there is none.
Section section(const std::string& markdown, const std::string& title);

// The text with its fenced code blocks and its code spans taken out, each code
// span left as one blank: what the guide says in its own words.
std::string prose(const std::string& text);
// Every run of blanks and line ends made one space.
std::string oneLine(const std::string& text);
// The code spans of the text (outside fenced code), in order.
std::vector<std::string> codeSpans(const std::string& text);
// The names set in bold (**...**) in the prose of the text, each on one line.
std::vector<std::string> boldNames(const std::string& text);

// A menu as the checks see it: its caption (mnemonic marks taken out) and its items.
struct Menu {
    std::string caption;
    std::vector<Menu> items;
};
// Every "Menu > Item" path of the prose that is not one of the menus' (its
// problem in words, with the text it stands in): a menu named that no menu
// bar holds, or an item its menu does not hold. A list of items ("Settings >
// Dimensions, Data and Adjustment") is read item by item.
std::vector<std::string> menuPathProblems(const std::string& prose, const std::vector<Menu>& menuBar);

// A key chord of the prose ("Ctrl+Page Down", "Return") and where it stands.
struct Chord {
    std::string text;
    size_t at = 0;
};
std::vector<Chord> chords(const std::string& prose);
// A chord split into its modifiers and its key ("Ctrl+Shift+Tab": Ctrl, Shift, "Tab").
struct Keys {
    bool ctrl = false, shift = false, alt = false;
    std::string key;
};
Keys keysOf(const std::string& chord);
// The chords of a list ("Ctrl+Tab and Ctrl+Page Down", "Return or Enter").
std::vector<std::string> chordList(const std::string& list);
// The pattern of one chord and of a list of them, for the statements' patterns.
extern const char* const kChordPattern;
extern const char* const kChordListPattern;

// A refusal the guide quotes: its message ("…" where the program names
// something) and the examples the guide gives of it.
struct Example {
    std::string codeType;   // the code type, as the guide quotes it
    std::string qualifier;  // what else the design has ("with Check Digit on Auto-correct"), or ""
    std::string input;      // data for `set pCdt`, or an event line ("set pMag 250")
    bool refused = true;    // refused, or drawn
};
struct Refusal {
    std::string message;
    std::vector<Example> examples;
};
// The items of the section "When a symbol will not draw".
std::vector<Refusal> refusals(const std::string& markdown);
// True when `reply` is the message: the message's fixed words exactly, any text
// where it has "…", as the whole reply or as its first lines ("; " between the
// lines of the preview).
bool saysMessage(const std::string& reply, const std::string& message);

}  // namespace guide
