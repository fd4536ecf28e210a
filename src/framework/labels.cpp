#include "labels.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <set>
#include <vector>

#include "control.h"
#include "text.h"
#include "window.h"

namespace fw {

namespace {

struct Box {
    int left, top, right, bottom;
    int height() const { return bottom - top; }
    int width() const { return right - left; }
};
Box boxOf(const Control& c) { return {c.left(), c.top(), c.left() + c.width(), c.top() + c.height()}; }

int overlap(int a0, int a1, int b0, int b1) { return std::min(a1, b1) - std::max(a0, b0); }

// Two boxes on one line: they share at least half of the lower one's height.
bool sameLine(const Box& a, const Box& b) {
    return overlap(a.top, a.bottom, b.top, b.bottom) * 2 >= std::min(a.height(), b.height());
}

// On the same tab of the same container: a label on another tab, or in
// another group, says nothing of the control.
bool together(const Control& a, const Control& b) {
    if (a.parent() != b.parent()) return false;
    return a.panelIndex() == b.panelIndex() || a.panelIndex() < 0 || b.panelIndex() < 0;
}

bool isBox(const Control& c) { return c.kind() == ControlKind::CheckBox || c.kind() == ControlKind::RadioButton; }
bool isField(const Control& c) { return c.kind() == ControlKind::TextField || c.kind() == ControlKind::TextArea; }

// A label: a line of text (a text of several lines explains, it names nothing).
bool isLabel(const Control& c) {
    if (c.kind() != ControlKind::StaticText) return false;
    const auto& s = static_cast<const StaticText&>(c);
    return !s.multiline && !Trim(s.text()).empty() && s.text().find_first_of("\r\n") == std::string::npos;
}

// The controls a label names: those that show no name of their own. A canvas
// or a picture says what it is through the window that draws it.
bool takesALabel(const Control& c) {
    switch (c.kind()) {
        case ControlKind::TextField:
        case ControlKind::TextArea:
        case ControlKind::PopupMenu:
        case ControlKind::ListBox:
        case ControlKind::Slider:
        case ControlKind::ProgressBar:
        case ControlKind::DisclosureTriangle:
            return true;
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::GroupBox:
        case ControlKind::PushButton:
        case ControlKind::BevelButton:
            return Trim(ownText(c)).empty();
        default:
            return false;
    }
}

bool showsItsName(const Control& c) {
    switch (c.kind()) {
        case ControlKind::PushButton:
        case ControlKind::BevelButton:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::GroupBox:
        case ControlKind::StaticText:
        case ControlKind::TabPanel:
            return !Trim(ownText(c)).empty();
        default:
            return false;
    }
}

bool hasALetter(const std::string& s) {
    return std::any_of(s.begin(), s.end(),
                       [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)) || (ch & 0x80); });
}

}  // namespace

namespace detail {

// The labels of one window's controls, read off their places.
class Reading {
public:
    explicit Reading(const Window& w) {
        for (const Control* c : w.controls()) {
            if (!c->effectivelyVisible() || c->width() <= 0 || c->height() <= 0) continue;
            if (c->kind() == ControlKind::TabPanel || c->kind() == ControlKind::GroupBox ||
                c->kind() == ControlKind::Separator)
                continue;
            shown_.push_back(c);
        }
        for (const Control* c : shown_)
            if (c->kind() == ControlKind::TextField)
                if (const Control* a = arrowsOf(static_cast<const TextField&>(*c))) arrows_[c] = a;
        // The labels on a control's own line first: a label that names what
        // stands beside it is no heading of what stands below.
        for (const Control* c : shown_) {
            if (!takesALabel(*c)) continue;
            if (const Control* l = before(*c)) {
                before_[c] = l;
                onALine_.insert(l);
            }
            if (isBox(*c))
                if (const Control* l = caption(*c)) {
                    caption_[c] = l;
                    onALine_.insert(l);
                }
        }
        placeRadioButtons();
    }

    // The text of the label (or labels) that name `c`; "" when none does.
    std::string name(const Control& c) const {
        if (!takesALabel(c)) return "";
        // A control set inside a label (the triangle in "Use barcode data").
        if (const Control* p = c.parent(); p && p->kind() == ControlKind::StaticText)
            return Trim(ReplaceAll(ReplaceAll(static_cast<const StaticText*>(p)->text(), "\r\n", " "), "\r", " "));
        if (const auto it = places_.find(&c); it != places_.end()) return it->second;
        const Control* row = find(before_, &c);
        const Control* cap = find(caption_, &c);
        // A box names itself by the nearer of its label and its caption.
        if (row && cap && gapAfter(c, *cap) < gapBefore(*row, c)) row = nullptr;
        if (!row && cap) return text(*cap);
        const Control* heading = headingOf(c);
        if (row && heading) {
            // In a grid the row's label and the column's heading name it
            // together ("Start Month"); a heading set flush over a field names
            // it, the text before it is what the field's content follows
            // ("http://").
            if (isColumnHeading(*heading, c)) return text(*row) + " " + text(*heading);
            if (std::abs(heading->left() - c.left()) <= 4) return text(*heading);
        }
        if (row) {
            // Fields that share their line's label are told apart by the text
            // after each ("Offset x", "Offset y").
            if (const Control* after = suffix(c); after && sharesItsLabel(c, *row))
                return text(*row) + " " + text(*after);
            // A label that only says which of the line's controls this is
            // ("L :" and "R :" after "H Gauges") names it after the line's label.
            if (const std::string which = saysWhich(*row); !which.empty())
                if (const Control* line = lineOf(*row)) return text(*line) + " " + which;
            return text(*row);
        }
        if (heading) {
            // Further along a grid's row, the row's label and the column's
            // heading name it as they name its first control ("End Day").
            if (isColumnHeading(*heading, c))
                if (const Control* line = lineLabel(c, false)) return text(*line) + " " + text(*heading);
            return text(*heading);
        }
        if (isField(c)) {
            // The menu before a field says what the field holds ("Magnification",
            // "Narrow Bar"), after the menu's own name where its window gives
            // it one ("Item 1 Tel"); a field after a slider shows the slider's
            // value.
            if (const Control* left = neighbourBefore(c, 16)) {
                if (left->kind() == ControlKind::PopupMenu && !labelled(*left)) {
                    const auto& menu = static_cast<const PopupMenu&>(*left);
                    const std::string shows = Trim(menu.text());
                    // Where another menu offers the row too, the menu's own
                    // name says which field it is ("Item 1 Tel").
                    if (!menu.accessibleName().empty() && (shows.empty() || offeredElsewhere(menu, shows)))
                        return shows.empty() ? menu.accessibleName() : menu.accessibleName() + " " + shows;
                    if (hasALetter(shows)) return shows;
                }
                if (left->kind() == ControlKind::Slider) return name(*left);
            }
            // A field with nothing before it is named by the text after it,
            // after the label of the line it continues ("Offset y", "Fixed
            // Length Characters").
            if (const Control* after = suffix(c)) {
                if (const Control* line = lineLabel(c, true)) return text(*line) + " " + text(*after);
                return text(*after);
            }
        }
        return "";
    }

    // The label a screen reader is told names `c`: the one its name begins with
    // (a grid's column heading, where the row's label names the row's first).
    const Control* label(const Control& c) const {
        if (!takesALabel(c)) return nullptr;
        if (const Control* p = c.parent(); p && p->kind() == ControlKind::StaticText) return p;
        if (const auto it = groupLabel_.find(&c); it != groupLabel_.end()) return it->second;
        const Control* row = find(before_, &c);
        const Control* cap = find(caption_, &c);
        if (row && cap && gapAfter(c, *cap) < gapBefore(*row, c)) row = nullptr;
        if (!row && cap) return cap;
        const Control* heading = headingOf(c);
        if (row && heading && !isColumnHeading(*heading, c) && std::abs(heading->left() - c.left()) <= 4)
            return heading;
        return row ? row : heading;
    }

private:
    static const Control* find(const std::map<const Control*, const Control*>& m, const Control* c) {
        const auto it = m.find(c);
        return it == m.end() ? nullptr : it->second;
    }
    static std::string text(const Control& l) { return Trim(static_cast<const StaticText&>(l).text()); }
    static int gapBefore(const Control& l, const Control& c) { return std::max(0, c.left() - (l.left() + l.width())); }
    static int gapAfter(const Control& c, const Control& l) { return std::max(0, l.left() - (c.left() + c.width())); }

    bool labelled(const Control& c) const { return before_.count(&c) || headingOf(c) != nullptr; }
    // A heading as wide as the column under it, where it starts.
    static bool isColumnHeading(const Control& heading, const Control& c) {
        return std::abs(heading.left() - c.left()) <= 12 && std::abs(heading.width() - c.width()) <= 12;
    }

    // Nothing else stands on the line between x0 and x1 (but `also`).
    bool clear(const Control& a, const Control& b, int x0, int x1, const Control* also = nullptr) const {
        const Box line = boxOf(b);
        for (const Control* o : shown_) {
            if (o == &a || o == &b || o == also || !together(*o, b)) continue;
            const Box ob = boxOf(*o);
            if (sameLine(ob, line) && ob.left >= x0 && ob.right <= x1) return false;
        }
        return true;
    }

    // The control or label just before `c` on its line, within `reach` of it.
    const Control* neighbourBefore(const Control& c, int reach) const {
        const Box b = boxOf(c);
        const Control* best = nullptr;
        int bestGap = INT_MAX;
        for (const Control* o : shown_) {
            if (o == &c || !together(*o, c)) continue;
            const Box a = boxOf(*o);
            if (!sameLine(a, b) || a.left >= b.left || a.right > b.left + std::min(24, b.width() / 2)) continue;
            const int gap = std::max(0, b.left - a.right);
            if (gap <= reach && gap < bestGap) {
                best = o;
                bestGap = gap;
            }
        }
        return best;
    }

    // A label just after a field: the field's unit ("mm", "pts") or axis ("x"),
    // or the text after its arrows ("Characters").
    bool isSuffixOf(const Control& l, const Control& field) const {
        const Box a = boxOf(field), b = boxOf(l);
        // A text set flush right stands against what follows it.
        if (!isField(field) || !sameLine(a, b) || static_cast<const StaticText&>(l).alignment() == 3) return false;
        if (b.left - a.right >= -4 && b.left - a.right <= 12 && clear(field, l, a.right - 4, b.left + 4)) return true;
        const Control* arrows = find(arrows_, &field);
        if (!arrows) return false;
        const int end = arrows->left() + arrows->width();
        return arrows->left() > a.right - 4 && b.left - end >= -4 && b.left - end <= 12 &&
               clear(field, l, a.right - 4, b.left + 4, arrows);
    }
    const Control* suffix(const Control& c) const {
        for (const Control* l : shown_)
            if (isLabel(*l) && together(*l, c) && isSuffixOf(*l, c)) return l;
        return nullptr;
    }

    // The label on the control's line before it, with nothing between them.
    const Control* before(const Control& c) const {
        const Box b = boxOf(c);
        const Control* best = nullptr;
        int bestGap = INT_MAX;
        for (const Control* l : shown_) {
            if (!isLabel(*l) || !together(*l, c)) continue;
            const Box a = boxOf(*l);
            if (!sameLine(a, b) || a.left >= b.left) continue;
            // A text set from its left may lie in a box that runs on under the
            // control ("Matrix Size" before its menu); another stands
            // against the control's left edge.
            const bool fromTheLeft = static_cast<const StaticText*>(l)->alignment() <= 1 && a.left + 24 <= b.left;
            if (a.right > b.left + std::min(24, b.width() / 2) && !(fromTheLeft && a.right <= b.right)) continue;
            const int gap = std::max(0, b.left - a.right);
            if (gap > 48 || gap >= bestGap || !clear(*l, c, a.right - 4, b.left + 4)) continue;
            // The unit of the field before it ("x" after the first of two
            // offsets) belongs to that field.
            bool unit = false;
            for (const Control* f : shown_)
                if (f != &c && isSuffixOf(*l, *f) && std::max(0, a.left - (f->left() + f->width())) < gap) unit = true;
            if (unit) continue;
            best = l;
            bestGap = gap;
        }
        return best;
    }

    // A box's caption: the text after it on its line, read from its left (a
    // text set flush right belongs to what follows it).
    const Control* caption(const Control& c) const {
        const Box b = boxOf(c);
        const Control* best = nullptr;
        int bestGap = INT_MAX;
        for (const Control* l : shown_) {
            if (!isLabel(*l) || !together(*l, c) || static_cast<const StaticText*>(l)->alignment() == 3) continue;
            const Box a = boxOf(*l);
            if (!sameLine(a, b)) continue;
            const int gap = a.left - b.right;
            if (gap < -4 || gap > 20 || gap >= bestGap || !clear(c, *l, b.right - 4, a.left + 4)) continue;
            best = l;
            bestGap = gap;
        }
        return best;
    }

    // The heading over the control: a label just above it that starts where it
    // starts, or the heading of the column it stands in (a control of its
    // place and width above it: "Month" over a date's start and end).
    const Control* headingOf(const Control& c) const {
        const Control* at = &c;
        for (int steps = 0; steps < 8; ++steps) {
            const Box b = boxOf(*at);
            const Control* next = nullptr;
            for (const Control* o : shown_) {
                if (o == at || !together(*o, c)) continue;
                const Box a = boxOf(*o);
                const int above = b.top - a.bottom;
                if (above < -4 || above > 12 || overlap(a.left, a.right, b.left, b.right) <= 0) continue;
                // A number set under a caption is a value shown ("Version" over
                // "3"), never the heading of what stands below it.
                if (isLabel(*o) && !onALine_.count(o) && std::abs(a.left - b.left) <= 12 &&
                    hasALetter(static_cast<const StaticText*>(o)->text()))
                    return o;
                if (!isLabel(*o) && o->kind() == at->kind() && a.left == b.left && a.width() == b.width()) next = o;
            }
            if (!next) return nullptr;
            at = next;
        }
        return nullptr;
    }

    // Another menu of the window offers the row `shows` too.
    bool offeredElsewhere(const PopupMenu& menu, const std::string& shows) const {
        for (const Control* o : shown_) {
            if (o == &menu || o->kind() != ControlKind::PopupMenu) continue;
            const auto& other = static_cast<const PopupMenu&>(*o);
            for (int64_t r = 0; r < other.rowCount(); ++r)
                if (Trim(other.list(r)) == shows) return true;
        }
        return false;
    }

    // What a label says where it only tells one of its line's controls from
    // another: a letter or two before a colon ("L :"); "" for any other label.
    static std::string saysWhich(const Control& label) {
        std::string t = Trim(text(label));
        if (t.empty() || t.back() != ':') return "";
        t = Trim(t.substr(0, t.size() - 1));
        return !t.empty() && t.size() <= 2 && hasALetter(t) ? t : "";
    }

    // The label of the line that a label saying which continues: the label
    // before the first control of the run it stands in ("H Gauges").
    const Control* lineOf(const Control& label) const {
        const Control* at = &label;
        for (size_t steps = 0; steps < shown_.size(); ++steps) {
            const Control* left = neighbourBefore(*at, 48);
            if (!left) return nullptr;
            if (isLabel(*left) && saysWhich(*left).empty()) return left;
            if (const Control* l = isLabel(*left) ? nullptr : find(before_, left)) {
                if (saysWhich(*l).empty()) return l;
                left = l;
            }
            at = left;
        }
        return nullptr;
    }

    // The label a field shares with another field of its line (the second
    // one continuing the line from the first).
    bool sharesItsLabel(const Control& c, const Control& row) const {
        if (!isField(c)) return false;
        for (const Control* o : shown_)
            if (o != &c && isField(*o) && together(*o, c) && !before_.count(o) && lineLabel(*o, true) == &row)
                return true;
        return false;
    }

    // The label of the line `c` continues: the label before the first control
    // of the run of controls that ends with it, walked back over the controls,
    // their arrows and their units ("End" for a grid's end day, "Offset" for
    // the second offset). `alike`: the run holds controls of c's kind only,
    // or boxes (a box that switches the field on: "Fixed Length"). Null where
    // the run begins with no label.
    const Control* lineLabel(const Control& c, bool alike) const {
        const Control* at = &c;
        for (size_t steps = 0; steps < shown_.size(); ++steps) {
            const Control* left = neighbourBefore(*at, 16);
            if (!left) return nullptr;
            if (isLabel(*left)) {
                bool unit = false;
                for (const Control* f : shown_)
                    if (f != left && isSuffixOf(*left, *f)) unit = true;
                if (!unit) return nullptr;
            } else if (left->kind() != ControlKind::UpDownArrows) {
                if (!takesALabel(*left) || (alike && left->kind() != c.kind() && !isBox(*left))) return nullptr;
                if (const Control* l = find(before_, left)) return l;
            }
            at = left;
        }
        return nullptr;
    }

    // Radio buttons of one group that show no caption and stand two by two (or
    // side by side, or one over the other) are named by the group's label and
    // their place in it ("Origin top left"): the label alone would name all
    // of them alike.
    void placeRadioButtons() {
        std::set<const Control*> seen;
        for (const Control* c : shown_) {
            if (c->kind() != ControlKind::RadioButton || seen.count(c)) continue;
            std::vector<const Control*> group;
            for (const Control* o : shown_)
                if (o->kind() == ControlKind::RadioButton && o->parent() == c->parent() &&
                    o->panelIndex() == c->panelIndex())
                    group.push_back(o);
            seen.insert(group.begin(), group.end());
            std::set<int> lefts, tops;
            std::set<const Control*> labels;
            bool captionless = group.size() > 1;
            for (const Control* o : group) {
                lefts.insert(o->left());
                tops.insert(o->top());
                if (!Trim(ownText(*o)).empty() || caption_.count(o)) captionless = false;
                if (const Control* l = find(before_, o) ? find(before_, o) : headingOf(*o)) labels.insert(l);
            }
            // Buttons each named by a label of their own ("Bars", "Background")
            // say which they are.
            if (!captionless || labels.size() != 1 || lefts.size() > 2 || tops.size() > 2 ||
                lefts.size() * tops.size() != group.size())
                continue;
            const Control* label = *labels.begin();
            for (const Control* o : group) {
                std::string place;
                if (tops.size() == 2) place = o->top() == *tops.begin() ? "top" : "bottom";
                if (lefts.size() == 2)
                    place += std::string(place.empty() ? "" : " ") + (o->left() == *lefts.begin() ? "left" : "right");
                places_[o] = text(*label) + " " + place;
                groupLabel_[o] = label;
            }
        }
    }

    std::vector<const Control*> shown_;
    std::map<const Control*, const Control*> before_, caption_, arrows_, groupLabel_;
    std::map<const Control*, std::string> places_;
    std::set<const Control*> onALine_;
};

}  // namespace detail

std::string ownText(const Control& c) {
    switch (c.kind()) {
        case ControlKind::PushButton:
            return static_cast<const PushButton&>(c).caption();
        case ControlKind::BevelButton:
            return static_cast<const BevelButton&>(c).caption();
        case ControlKind::CheckBox:
            return static_cast<const CheckBox&>(c).caption();
        case ControlKind::RadioButton:
            return static_cast<const RadioButton&>(c).caption();
        case ControlKind::GroupBox:
            return static_cast<const GroupBox&>(c).caption();
        case ControlKind::StaticText:
            return static_cast<const StaticText&>(c).text();
        case ControlKind::PopupMenu:
            return static_cast<const PopupMenu&>(c).text();
        case ControlKind::TabPanel: {
            const auto& t = static_cast<const TabPanel&>(c);
            return t.value() >= 0 && t.value() < t.tabCount() ? t.caption(t.value()) : "";
        }
        default:
            return "";
    }
}

Labels::Labels(const Window& w) : reading_(std::make_shared<detail::Reading>(w)) {}

const Control* Labels::labelOf(const Control& c) const { return reading_->label(c); }

std::string Labels::nameOf(const Control& c) const {
    if (!c.accessibleName().empty()) return c.accessibleName();
    if (showsItsName(c)) return Trim(ownText(c));
    if (std::string n = reading_->name(c); !n.empty()) return n;
    return Trim(c.helpTag());
}

const Control* labelOf(const Control& c) { return c.window() ? Labels(*c.window()).labelOf(c) : nullptr; }

std::string accessibleName(const Control& c) {
    if (!c.accessibleName().empty()) return c.accessibleName();
    if (showsItsName(c)) return Trim(ownText(c));
    if (!c.window() || !takesALabel(c)) return Trim(c.helpTag());
    return Labels(*c.window()).nameOf(c);
}

std::string accessibleName(const Window& w) {
    if (!Trim(w.title()).empty()) return w.title();
    if (!w.accessibleName().empty()) return w.accessibleName();
    // A caution's first line, its bold one at the top, says what it is about.
    const StaticText* first = nullptr;
    for (const Control* c : w.controls()) {
        if (c->kind() != ControlKind::StaticText || !c->effectivelyVisible()) continue;
        const auto* s = static_cast<const StaticText*>(c);
        if (Trim(s->text()).empty()) continue;
        if (!first || s->top() < first->top() || (s->top() == first->top() && s->left() < first->left())) first = s;
    }
    return first ? Trim(first->text()) : "";
}

UpDownArrows* arrowsOf(const TextField& f) {
    if (f.window() == nullptr) return nullptr;
    const Box b = boxOf(f);
    // The arrows stand just after the field, or after the unit that follows it
    // ("16 pts", an offset's "x").
    int end = b.right;
    for (const Control* c : f.window()->controls()) {
        if (!isLabel(*c) || !together(*c, f) || !c->effectivelyVisible()) continue;
        const Box l = boxOf(*c);
        if (sameLine(l, b) && l.left - b.right >= -4 && l.left - b.right <= 12) end = std::max(end, l.right);
    }
    for (Control* c : f.window()->controls()) {
        if (c->kind() != ControlKind::UpDownArrows || !together(*c, f) || !c->effectivelyVisible()) continue;
        const Box a = boxOf(*c);
        const int gap = a.left - (a.left - b.right <= 12 ? b.right : end);
        if (gap >= -4 && gap <= 12 && overlap(a.top, a.bottom, b.top, b.bottom) * 2 >= b.height())
            return static_cast<UpDownArrows*>(c);
    }
    return nullptr;
}

}  // namespace fw
