// The starting design, the start of a new one, and what a piece of work that
// kept a design of its own found.
#include "state/Design.h"
#include "state/WindowHooks.h"

#include <utility>
#include <vector>

namespace state {

namespace {

Design& starting() {
    static Design d;
    return d;
}

// The values the findings are taken by, and the values taken with others: an
// event that writes one of a set writes them all, whose twins and text it
// works out from each other (a change of units shows the height in inches
// worked out from the millimetres the session holds; taken from the drawing,
// the millimetres said 25 and the field 0.787 in).
enum Sets : unsigned { kNone = 0, kHeight = 1, kSize = 2, kUnits = kHeight | kSize };

struct Value {
    unsigned sets;
    bool (*same)(const Design&, const Design&);
    void (*take)(Design& into, const Design& from);
};

template <auto Record>
Value record() {
    return {kNone, [](const Design& a, const Design& b) { return a.*Record == b.*Record; },
            [](Design& into, const Design& from) { into.*Record = from.*Record; }};
}

template <auto Record, auto Field>
Value field(unsigned sets) {
    return {sets, [](const Design& a, const Design& b) { return (a.*Record).*Field == (b.*Record).*Field; },
            [](Design& into, const Design& from) { (into.*Record).*Field = (from.*Record).*Field; }};
}

// What the work finds lives in the dimensions and the shown values (a
// corrected check digit, a raised height, the height a pass worked out), and
// so does what the windows write while it runs (the data field showing the
// correction): field by field; the other records whole.
const std::vector<Value>& values() {
    using D = Design::Dimensions;
    using S = Design::Shown;
    static const std::vector<Value> list = {
        record<&Design::code>(),
        record<&Design::row>(),
        record<&Design::options>(),
        record<&Design::dataOptions>(),
        record<&Design::adjust>(),
        record<&Design::colours>(),
        record<&Design::texts>(),
        record<&Design::stored>(),
        field<&Design::size, &D::mag>(kSize),
        field<&Design::size, &D::ratio>(kNone),
        field<&Design::size, &D::myheight>(kHeight),
        field<&Design::size, &D::MyHeightInches>(kHeight),
        field<&Design::size, &D::NarrowBarMM>(kSize),
        field<&Design::size, &D::NarrowBarInches>(kSize),
        field<&Design::size, &D::MagOrNarrowBarSelected>(kSize),
        field<&Design::size, &D::BarHeightSelected>(kHeight),
        field<&Design::size, &D::BarHeightPopup>(kHeight),
        field<&Design::size, &D::RecHeight>(kHeight),
        field<&Design::size, &D::RecommendedHeightCheck>(kHeight),
        field<&Design::size, &D::Microns>(kUnits),
        field<&Design::size, &D::MicronText>(kUnits),
        field<&Design::shown, &S::DataField_prf>(kNone),
        field<&Design::shown, &S::AddonField_prf>(kNone),
        field<&Design::shown, &S::ExtraText1_prf>(kNone),
        field<&Design::shown, &S::ExtraText2_prf>(kNone),
        field<&Design::shown, &S::HeightField_prf>(kHeight),
        field<&Design::shown, &S::HeightMenu_prf>(kHeight),
        field<&Design::shown, &S::Window2MeasUnits_prf>(kUnits),
        field<&Design::shown, &S::Algorithm_prf>(kNone),
        field<&Design::shown, &S::MainFont_prf>(kNone),
        field<&Design::shown, &S::LabelFont_prf>(kNone),
        field<&Design::shown, &S::QRLevelRow>(kNone),
    };
    return list;
}

// The list names every field of the two records, and of the design every
// record: one added to them stops building here until it joins the list, or
// what the work found of it would be dropped without a word.
[[maybe_unused]] void everyValueIsListed(const Design& d) {
    [[maybe_unused]] const auto& [s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13] = d.size;
    [[maybe_unused]] const auto& [v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11] = d.shown;
    [[maybe_unused]] const auto& [r1, r2, r3, r4, r5, r6, r7, r8, r9, r10] = d;
}

}  // namespace

void DesignWrites::note(const Design& before, const Design& after) {
    const std::vector<Value>& list = values();
    counts_.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i].same(before, after)) ++counts_[i];
}

unsigned DesignWrites::sets() const {
    const std::vector<Value>& list = values();
    unsigned written = kNone;
    for (size_t i = 0; i < list.size() && i < counts_.size(); ++i)
        if (counts_[i] > 0) written |= list[i].sets;
    return written;
}

bool DesignWrites::wroteTheHeight() const { return (sets() & kHeight) != 0; }

void takeFindings(Design& into, const Design& begun, const Design& found, const DesignWrites& written) {
    const std::vector<Value>& list = values();
    const unsigned setsWritten = written.sets();
    for (size_t i = 0; i < list.size(); ++i) {
        // Written by an event, or with a value an event wrote: the events'.
        if (written.of(i) > 0 || (list[i].sets & setsWritten) != 0) continue;
        // Changed where no event was seen to write (a message's own loop):
        // the session's too. What the work itself showed of its findings
        // meanwhile (the corrected data, a raised height's text) is what it
        // found, and taken with the rest.
        if (list[i].same(into, begun)) list[i].take(into, found);
    }
}

const Design& startingDesign() { return starting(); }

void keepStartingDesign() { starting() = theDesign; }

void startNewDesign(bool keepColours) { startDesignFrom(starting(), keepColours); }

void startDesignFrom(const Design& base, bool keepColours) {
    Design next = base;
    if (keepColours) next.colours = theDesign.colours;
    theDesign = std::move(next);
    // The controls show the new design before anything sets them again: a
    // control writes its value into the design only when it changes, so one
    // still showing the design before would keep this design's value out.
    if (WindowHooks::table.showDesign != nullptr) WindowHooks::table.showDesign();
}

}  // namespace state
