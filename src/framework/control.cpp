#include "control.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "graphics.h"
#include "qt_access.h"
#include "text.h"
#include "eventhold.h"
#include "viewhold.h"
#include "window.h"

namespace fw {

// ---------------------------------------------------------------- Control

Control::Control(Window* window, std::string name, int index) : window_(window), name_(std::move(name)), index_(index) {
    if (window_) window_->registerControl(this);
}

Control::~Control() {
    ViewUpdateHold::forget(*this);
    if (window_) window_->unregisterControl(this);
}

// ---------------------------------------------------------------- ViewUpdateHold

namespace {
int gHolds = 0;
struct Held {
    Control* control;
    bool update, repaint;
};
// In the order the controls first changed; few at a time.
std::vector<Held>& heldControls() {
    static std::vector<Held> v;
    return v;
}

// When the held views were last brought up to date, and the timer that brings
// up those a paced hold left for the next frame. Never destroyed: the timer
// may outlive any window.
struct Flushes {
    QElapsedTimer last;
    QTimer* next = nullptr;
};
Flushes& flushes() {
    static Flushes* f = new Flushes;
    return *f;
}

void flushHeld() {
    // An update may change other controls (and holds nothing now): take the list first.
    std::vector<Held> held;
    held.swap(heldControls());
    for (const Held& h : held) {
        if (!h.control->view) continue;
        if (h.update) h.control->view->update();
        if (h.repaint) h.control->view->repaint();
    }
    flushes().last.start();
}

// The time between two frames of the main screen.
int frameMs() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double hz = screen ? screen->refreshRate() : 0;
    return hz >= 10 && hz <= 1000 ? int(std::ceil(1000 / hz)) : 16;
}

// A paced hold's end: now when a frame has passed since the last update, else
// at the next frame (unless a hold stands then, whose end takes them).
void flushAtScreenPace() {
    Flushes& f = flushes();
    const int frame = frameMs();
    if (!f.last.isValid() || f.last.elapsed() >= frame || QCoreApplication::instance() == nullptr) {
        flushHeld();
        return;
    }
    if (f.next == nullptr) {
        f.next = new QTimer;
        f.next->setSingleShot(true);
        QObject::connect(f.next, &QTimer::timeout, [] {
            if (gHolds == 0 && !heldControls().empty()) flushHeld();
        });
    }
    if (!f.next->isActive()) f.next->start(int(frame - f.last.elapsed()));
}
}  // namespace

ViewUpdateHold::ViewUpdateHold(Pace pace) : pace_(pace) { ++gHolds; }

ViewUpdateHold::~ViewUpdateHold() {
    if (--gHolds > 0) return;
    if (heldControls().empty()) return;
    if (pace_ == Pace::ScreenPace)
        flushAtScreenPace();
    else
        flushHeld();
}

bool ViewUpdateHold::held() { return gHolds > 0; }

bool ViewUpdateHold::hold(Control& c, bool repaint) {
    if (gHolds == 0) return false;
    auto& v = heldControls();
    auto it = std::find_if(v.begin(), v.end(), [&](const Held& h) { return h.control == &c; });
    if (it == v.end()) it = v.insert(v.end(), Held{&c, false, false});
    (repaint ? it->repaint : it->update) = true;
    return true;
}

void ViewUpdateHold::release(Control& c) {
    auto& v = heldControls();
    auto it = std::find_if(v.begin(), v.end(), [&](const Held& h) { return h.control == &c; });
    if (it == v.end()) return;
    const Held h = *it;
    v.erase(it);
    if (!c.view) return;
    if (h.update) c.view->update();
    if (h.repaint) c.view->repaint();
}

void ViewUpdateHold::forget(Control& c) {
    auto& v = heldControls();
    if (v.empty()) return;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Held& h) { return h.control == &c; }), v.end());
}

void Control::setParent(Control* parent, int panelIndex) {
    parent_ = parent;
    panelIndex_ = panelIndex;
    changed();
}

namespace {
int eventHolds = 0;
}  // namespace

EventHold::EventHold() { ++eventHolds; }
EventHold::~EventHold() { --eventHolds; }
bool EventHold::held() { return eventHolds > 0; }

bool Control::live() const { return eventHolds == 0 && (!window_ || !window_->building()); }

void Control::changed() {
    if (view && !ViewUpdateHold::hold(*this, false)) view->update();
}

void Control::setLeft(int v) {
    if (left_ != v) {
        left_ = v;
        changed();
    }
}
void Control::setTop(int v) {
    if (top_ != v) {
        top_ = v;
        changed();
    }
}
void Control::setWidth(int v) {
    if (width_ != v) {
        width_ = v;
        changed();
    }
}
void Control::setHeight(int v) {
    if (height_ != v) {
        height_ = v;
        changed();
    }
}
void Control::setBounds(int l, int t, int w, int h) {
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    changed();
}

void Control::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    // A hidden control cannot keep the focus.
    if (!v && hasFocus() && window_) window_->ClearFocus();
    changed();
}

void Control::setEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    if (!v && hasFocus() && window_) window_->ClearFocus();
    changed();
}

bool Control::effectivelyVisible() const {
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->visible_) return false;
        if (c->parent_ && c->panelIndex_ >= 0 && c->parent_->kind() == ControlKind::TabPanel) {
            if (static_cast<const TabPanel*>(c->parent_)->value() != c->panelIndex_) return false;
        }
    }
    return true;
}

bool Control::effectivelyEnabled() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

void Control::setHelpTag(const std::string& v) {
    if (helpTag_ != v) {
        helpTag_ = v;
        changed();
    }
}
void Control::setAcceptFocus(bool v) {
    if (acceptFocus_ != v) {
        acceptFocus_ = v;
        changed();
    }
}
void Control::setAccessibleName(const std::string& v) {
    if (accessibleName_ != v) {
        accessibleName_ = v;
        changed();
    }
}
void Control::setAccessibleDescription(const std::string& v) {
    if (accessibleDescription_ != v) {
        accessibleDescription_ = v;
        changed();
    }
}
void Control::setTextFont(const std::string& v) {
    if (textFont_ != v) {
        textFont_ = v;
        changed();
    }
}
void Control::setTextSize(double v) {
    if (textSize_ != v) {
        textSize_ = v;
        changed();
    }
}
void Control::setBold(bool v) {
    if (bold_ != v) {
        bold_ = v;
        changed();
    }
}
void Control::setItalic(bool v) {
    if (italic_ != v) {
        italic_ = v;
        changed();
    }
}

void Control::SetFocus() {
    if (window_) window_->setFocusTo(this);
}

bool Control::hasFocus() const { return window_ && window_->focus() == this; }

bool Control::typeKey(int key) {
    if (KeyDown && live() && KeyDown(key)) return true;
    return false;
}

void Control::releaseKey(int key) { fire(KeyUp, key); }

void Control::Refresh() {
    if (view && !ViewUpdateHold::hold(*this, true)) view->repaint();
}

void Control::runOpen() {
    if (Open) Open();
}

// ---------------------------------------------------------------- pointer

bool PointerEvents::pressable() const {
    return owner_.live() && owner_.effectivelyEnabled() && owner_.effectivelyVisible();
}

void PointerEvents::mouseEnter() {
    if (inside_) return;
    inside_ = true;
    if (MouseEnter && owner_.live()) MouseEnter();
}

void PointerEvents::mouseExit() {
    if (!inside_) return;
    inside_ = false;
    if (MouseExit && owner_.live()) MouseExit();
}

bool PressEvents::mouseDown(int x, int y) { return pressable() && MouseDown && MouseDown(x, y); }

namespace {
bool gPressFromKeyboard = false;
}  // namespace

bool pressFromKeyboard() { return gPressFromKeyboard; }

bool PressEvents::keyPress() {
    if (!pressable() || !MouseDown) return false;
    Control& owner_ = owner();
    Window* w = owner_.window();
    const bool focused = owner_.hasFocus();
    const bool outer = gPressFromKeyboard;
    gPressFromKeyboard = true;
    bool claimed = false;
    try {
        claimed = MouseDown(owner_.width() / 2, owner_.height() / 2);
    } catch (...) {
        gPressFromKeyboard = outer;
        throw;
    }
    gPressFromKeyboard = outer;
    // The handler let a field being edited finish; the key's control was the
    // one with the focus, and keeps it.
    if (focused && w && w->focus() == nullptr && owner_.effectivelyVisible() && owner_.effectivelyEnabled())
        owner_.SetFocus();
    return claimed;
}

// ---------------------------------------------------------------- text

TextControl::TextControl(Window* window, std::string name, int index) : Control(window, std::move(name), index) {
    setAcceptFocus(true);
}

void TextControl::replaceRange(int64_t start, int64_t count, const std::string& t) {
    const int64_t len = Len(text_);
    start = std::clamp<int64_t>(start, 0, len);
    count = std::clamp<int64_t>(count, 0, len - start);
    text_ = Left(text_, start) + t + Mid(text_, start + count + 1);
    textReplaced(start, count, Len(t));
}

void TextControl::setText(const std::string& t) {
    if (t == text_) return;
    replaceRange(0, Len(text_), t);
    // Code that sets the text leaves the caret at the end, as a typed text would.
    selStart_ = Len(text_);
    selLength_ = 0;
    changed();
    fire(TextChange);
}

void TextControl::setSelStart(int64_t v) {
    v = std::clamp<int64_t>(v, 0, Len(text_));
    if (v == selStart_ && selLength_ == 0) return;
    selStart_ = v;
    selLength_ = 0;
    changed();
    fire(SelChange);
}

void TextControl::setSelLength(int64_t v) {
    v = std::clamp<int64_t>(v, 0, Len(text_) - selStart_);
    if (v == selLength_) return;
    selLength_ = v;
    changed();
    fire(SelChange);
}

std::string TextControl::selText() const { return Mid(text_, selStart_ + 1, selLength_); }

void TextControl::setSelText(const std::string& t) {
    if (selLength_ == 0 && t.empty()) return;
    replaceRange(selStart_, selLength_, t);
    selStart_ += Len(t);
    selLength_ = 0;
    changed();
    fire(TextChange);
}

void TextControl::selectAll() {
    selStart_ = 0;
    selLength_ = Len(text_);
    changed();
    fire(SelChange);
}

void TextControl::setReadOnly(bool v) {
    if (readOnly_ != v) {
        readOnly_ = v;
        changed();
    }
}
void TextControl::setTextColor(Color c) {
    if (!(textColor_ == c)) {
        textColor_ = c;
        changed();
    }
}
void TextControl::setBackColor(Color c) {
    if (!(backColor_ == c)) {
        backColor_ = c;
        changed();
    }
}
void TextControl::setAlignment(int v) {
    if (alignment_ != v) {
        alignment_ = v;
        changed();
    }
}

std::string TextControl::filterInput(const std::string& t) { return t; }

void TextControl::userInsert(const std::string& t) {
    if (readOnly_ || !effectivelyEnabled()) return;
    std::string ok = filterInput(t);
    if (ok.empty() && selLength_ == 0) return;
    if (ok.empty() && !t.empty()) return;  // refused input leaves the selection alone
    setSelText(ok);
}

void TextControl::userSetText(const std::string& t) {
    if (readOnly_) {
        changed();
        return;
    }
    setText(t);
}

bool TextControl::typeKey(int key) {
    if (Control::typeKey(key)) return true;  // refused by KeyDown
    if (readOnly_ || !effectivelyEnabled()) return false;
    const int64_t len = Len(text_);
    switch (key) {
        case keys::Backspace:
            if (selLength_ > 0)
                setSelText("");
            else if (selStart_ > 0) {
                selStart_ -= 1;
                selLength_ = 1;
                setSelText("");
            }
            return true;
        case keys::Delete:
            if (selLength_ > 0)
                setSelText("");
            else if (selStart_ < len) {
                selLength_ = 1;
                setSelText("");
            }
            return true;
        case keys::Left:
            setSelStart(selLength_ > 0 ? selStart_ : selStart_ - 1);
            return true;
        case keys::Right:
            setSelStart(selLength_ > 0 ? selStart_ + selLength_ : selStart_ + 1);
            return true;
        case keys::Up:
        case keys::Down:
            return false;
        case keys::Tab:
        case keys::Escape:
        case keys::Enter:
            return false;
        case keys::Return:
            if (kind() == ControlKind::TextArea && static_cast<TextArea*>(this)->multiline) {
                userInsert(Chr(13));
                return true;
            }
            return false;
        default:
            break;
    }
    if (key < 32) return false;
    userInsert(Chr(key));
    return true;
}

// ---------------------------------------------------------------- TextField

TextField::TextField(Window* window, std::string name, int index)
    : TextControl(window, std::move(name), index), PointerEvents(static_cast<Control&>(*this)) {}

void TextField::setMask(const std::string& m) {
    if (mask_ != m) {
        mask_ = m;
        changed();
    }
}
void TextField::setMaxLength(int64_t n) {
    if (maxLength_ != n) {
        maxLength_ = std::max<int64_t>(0, n);
        changed();
    }
}
void TextField::setPassword(bool v) {
    if (password_ != v) {
        password_ = v;
        changed();
    }
}

namespace {
bool fitsMaskChar(const std::string& maskChar, const std::string& ch) {
    if (maskChar.empty()) return false;
    const int64_t c = Asc(ch);
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c > 127;
    switch (maskChar[0]) {
        case '#':
        case '0':
            return digit;
        case '9':
            return digit || c == ' ';
        case 'A':
        case 'a':
            return digit || letter;
        case 'L':
        case '?':
            return letter;
        case '&':
        case 'C':
            return true;
        default:
            return ch == maskChar;
    }
}
}  // namespace

std::string TextField::filterInput(const std::string& t) {
    std::string out;
    // Line ends never enter a one-line field.
    const int64_t n = Len(t);
    int64_t pos = selStart_;
    const int64_t lenAfterRemoval = Len(text_) - selLength_;
    int64_t added = 0;
    for (int64_t i = 1; i <= n; ++i) {
        std::string ch = Mid(t, i, 1);
        if (ch == "\r" || ch == "\n") continue;
        if (maxLength_ > 0 && lenAfterRemoval + added >= maxLength_) break;
        if (!mask_.empty()) {
            const int64_t at = pos + added;  // 0-based position the character lands on
            if (at >= Len(mask_) || !fitsMaskChar(Mid(mask_, at + 1, 1), ch)) {
                if (live() && ValidationError) ValidationError(Mid(t, i), at);
                break;
            }
        }
        out += ch;
        ++added;
    }
    return out;
}

// ---------------------------------------------------------------- TextArea

TextArea::TextArea(Window* window, std::string name, int index) : TextControl(window, std::move(name), index) {}

void TextArea::textReplaced(int64_t start, int64_t removed, int64_t inserted) {
    std::string font = typingFont_;
    if (font.empty()) {
        if (start > 0 && start - 1 < int64_t(fonts_.size()))
            font = fonts_.at(size_t(start - 1));
        else if (start < int64_t(fonts_.size()))
            font = fonts_.at(size_t(start));
        else
            font = textFont();
    }
    start = std::min<int64_t>(start, int64_t(fonts_.size()));
    removed = std::min<int64_t>(removed, int64_t(fonts_.size()) - start);
    fonts_.erase(fonts_.begin() + start, fonts_.begin() + start + removed);
    fonts_.insert(fonts_.begin() + start, size_t(inserted), font);
}

std::string TextArea::fontAt(int64_t pos) const {
    if (pos < 0 || pos >= int64_t(fonts_.size())) return textFont();
    return fonts_.at(size_t(pos));
}

void TextArea::setSelTextFont(const std::string& font) {
    bool any = false;
    for (int64_t i = selStart_; i < selStart_ + selLength_ && i < int64_t(fonts_.size()); ++i) {
        if (fonts_.at(size_t(i)) != font) {
            fonts_.at(size_t(i)) = font;
            any = true;
        }
    }
    if (selLength_ == 0) typingFont_ = font;
    if (any) changed();
}

void TextArea::setFontAt(int64_t pos, const std::string& font) {
    if (pos < 0 || pos >= int64_t(fonts_.size()) || fonts_.at(size_t(pos)) == font) return;
    fonts_.at(size_t(pos)) = font;
    changed();
}

std::string TextArea::selTextFont() const { return fontAt(selLength_ > 0 ? selStart_ : selStart_ - 1); }

// ---------------------------------------------------------------- StaticText

StaticText::StaticText(Window* window, std::string name, int index)
    : Control(window, std::move(name), index), PressEvents(static_cast<Control&>(*this)) {}
void StaticText::setText(const std::string& t) {
    if (text_ != t) {
        text_ = t;
        changed();
    }
}
void StaticText::setTextColor(Color c) {
    if (!(textColor_ == c)) {
        textColor_ = c;
        changed();
    }
}
void StaticText::setAlignment(int v) {
    if (alignment_ != v) {
        alignment_ = v;
        changed();
    }
}

// ---------------------------------------------------------------- buttons

PushButton::PushButton(Window* window, std::string name, int index) : Control(window, std::move(name), index) {
    setAcceptFocus(true);
}
void PushButton::setCaption(const std::string& c) {
    if (caption_ != c) {
        caption_ = c;
        changed();
    }
}
void PushButton::setDefault(bool v) {
    if (default_ != v) {
        default_ = v;
        changed();
    }
}
void PushButton::setCancel(bool v) {
    if (cancel_ != v) {
        cancel_ = v;
        changed();
    }
}
void PushButton::Push() {
    if (effectivelyEnabled() && effectivelyVisible()) fire(Action);
}

BevelButton::BevelButton(Window* window, std::string name, int index) : Control(window, std::move(name), index) {}
void BevelButton::setCaption(const std::string& c) {
    if (caption_ != c) {
        caption_ = c;
        changed();
    }
}
void BevelButton::setValue(bool v) {
    if (value_ != v) {
        value_ = v;
        changed();
    }
}
void BevelButton::setIcon(PicturePtr p) {
    icon_ = std::move(p);
    changed();
}
void BevelButton::Push() {
    if (!effectivelyEnabled() || !effectivelyVisible()) return;
    mousePress();
    clickCompleted();
}
void BevelButton::mousePress(int x, int y) {
    if (!effectivelyEnabled() || !effectivelyVisible()) return;
    fire(MouseDown, x, y);
}
void BevelButton::clickCompleted() {
    if (!effectivelyEnabled() || !effectivelyVisible()) return;
    if (buttonType == 1)
        setValue(!value_);
    else if (buttonType == 2)
        setValue(true);
    fire(Action);
}

CheckBox::CheckBox(Window* window, std::string name, int index)
    : Control(window, std::move(name), index), PressEvents(static_cast<Control&>(*this)) {
    setAcceptFocus(true);
}
void CheckBox::setCaption(const std::string& c) {
    if (caption_ != c) {
        caption_ = c;
        changed();
    }
}
void CheckBox::setValue(bool v) {
    if (value_ == v) return;
    value_ = v;
    changed();
    fire(Action);
}

bool CheckBox::typeKey(int key) {
    if (Control::typeKey(key)) return true;
    if (key != ' ') return false;
    if (!keyPress()) Push();
    return true;
}

RadioButton::RadioButton(Window* window, std::string name, int index)
    : Control(window, std::move(name), index), PressEvents(static_cast<Control&>(*this)) {
    setAcceptFocus(true);
}
void RadioButton::setCaption(const std::string& c) {
    if (caption_ != c) {
        caption_ = c;
        changed();
    }
}
void RadioButton::setQuietly(bool v) {
    if (value_ == v) return;
    value_ = v;
    changed();
}
void RadioButton::setValue(bool v) {
    if (value_ == v) return;
    if (v && window()) {
        // The other buttons of the group go off without an event of their own: the
        // group's one change is the button that came on.
        for (Control* c : window()->controls()) {
            if (c == this || c->kind() != ControlKind::RadioButton || c->parent() != parent()) continue;
            if (parent() && parent()->kind() == ControlKind::TabPanel && c->panelIndex() != panelIndex()) continue;
            static_cast<RadioButton*>(c)->setQuietly(false);
        }
    }
    value_ = v;
    changed();
    fire(Action);
}

DisclosureTriangle::DisclosureTriangle(Window* window, std::string name, int index)
    : Control(window, std::move(name), index) {}
void DisclosureTriangle::setValue(bool v) {
    if (value_ == v) return;
    value_ = v;
    changed();
    fire(Action);
}

// ---------------------------------------------------------------- PopupMenu

PopupMenu::PopupMenu(Window* window, std::string name, int index)
    : Control(window, std::move(name), index), PressEvents(static_cast<Control&>(*this)) {
    setAcceptFocus(true);
}

void PopupMenu::addRow(const std::string& t) {
    rows_.push_back(t);
    changed();
}

void PopupMenu::insertRow(int64_t row, const std::string& t) {
    if (row < 0 || row > rowCount()) throw std::out_of_range("PopupMenu.InsertRow: row " + std::to_string(row));
    rows_.insert(rows_.begin() + row, t);
    // The same row stays selected.
    if (listIndex_ >= row) ++listIndex_;
    changed();
}

void PopupMenu::removeRow(int64_t row) {
    if (row < 0 || row >= rowCount()) throw std::out_of_range("PopupMenu.RemoveRow: row " + std::to_string(row));
    rows_.erase(rows_.begin() + row);
    if (listIndex_ == row) {
        listIndex_ = -1;
        changed();
        fire(Change);
        return;
    }
    if (listIndex_ > row) --listIndex_;
    changed();
}

void PopupMenu::keyChoose(int64_t row) {
    if (!effectivelyEnabled() || row < -1 || row >= rowCount()) return;
    if (keyPress()) return;
    setListIndex(row);
}

void PopupMenu::deleteAllRows() {
    const bool had = listIndex_ >= 0;
    rows_.clear();
    listIndex_ = -1;
    changed();
    if (had) fire(Change);
}

void PopupMenu::setList(int64_t row, const std::string& t) {
    rows_.at(size_t(row)) = t;
    changed();
}

void PopupMenu::setListIndex(int64_t i) {
    if (i < -1 || i >= rowCount())
        throw std::out_of_range("PopupMenu " + name() + ": list index " + std::to_string(i) + " of " +
                                std::to_string(rowCount()) + " rows");
    if (i == listIndex_) return;
    listIndex_ = i;
    changed();
    fire(Change);
}

std::string PopupMenu::text() const { return listIndex_ >= 0 ? rows_.at(size_t(listIndex_)) : std::string(); }

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(Window* window, std::string name, int index) : Control(window, std::move(name), index) {
    setAcceptFocus(true);
}

void ListBox::setColumnCount(int n) {
    columnCount_ = std::max(1, n);
    changed();
}

void ListBox::setColumnWidths(const std::string& w) {
    columnWidths_ = w;
    changed();
}

std::vector<int> ListBox::columnWidthsFor(int totalWidth) const {
    // Each entry: a number of pixels, a percentage of the whole width, or "*" (a share
    // of what is left). Missing entries share what is left equally.
    const int n = columnCount_;
    std::vector<int> out(size_t(n), -1);
    int used = 0;
    int stars = 0;
    for (int i = 0; i < n; ++i) {
        std::string f = Trim(NthField(columnWidths_, ",", i + 1));
        if (f.empty() || f == "*") {
            ++stars;
            continue;
        }
        double v;
        if (f.back() == '%')
            v = Val(f.substr(0, f.size() - 1)) * totalWidth / 100.0;
        else
            v = Val(f);
        int px = std::max(0, int(v + 0.5));
        out.at(size_t(i)) = px;
        used += px;
    }
    if (stars > 0) {
        int left = std::max(0, totalWidth - used);
        int share = left / stars;
        for (int i = 0; i < n; ++i) {
            if (out.at(size_t(i)) < 0) {
                out.at(size_t(i)) = (--stars == 0) ? left : share;
                left -= out.at(size_t(i));
            }
        }
    }
    return out;
}

void ListBox::setHeading(int column, const std::string& t) {
    if (column < 0) throw std::out_of_range("ListBox.Heading");
    if (size_t(column) >= headings_.size()) headings_.resize(size_t(column) + 1);
    headings_.at(size_t(column)) = t;
    changed();
}

std::string ListBox::heading(int column) const {
    return column >= 0 && size_t(column) < headings_.size() ? headings_.at(size_t(column)) : std::string();
}

void ListBox::addRow(const std::string& first) { addRow(std::vector<std::string>{first}); }

void ListBox::addRow(const std::vector<std::string>& cells) {
    Row r;
    r.cells = cells;
    rows_.push_back(std::move(r));
    changed();
}

void ListBox::addRows(const std::vector<std::string>& firsts) {
    if (firsts.empty()) return;
    rows_.reserve(rows_.size() + firsts.size());
    for (const std::string& f : firsts) {
        Row r;
        r.cells.push_back(f);
        rows_.push_back(std::move(r));
    }
    changed();
}

void ListBox::insertRow(int64_t row, const std::string& first) {
    if (row < 0 || row > rowCount()) throw std::out_of_range("ListBox.InsertRow: row " + std::to_string(row));
    Row r;
    r.cells.push_back(first);
    rows_.insert(rows_.begin() + row, std::move(r));
    if (listIndex_ >= row) ++listIndex_;
    changed();
}

void ListBox::removeRow(int64_t row) {
    if (row < 0 || row >= rowCount()) throw std::out_of_range("ListBox.RemoveRow: row " + std::to_string(row));
    rows_.erase(rows_.begin() + row);
    if (scrollPosition_ >= rowCount()) scrollPosition_ = std::max<int64_t>(0, rowCount() - 1);
    if (listIndex_ == row) {
        listIndex_ = -1;
        changed();
        fire(Change);
        return;
    }
    if (listIndex_ > row) --listIndex_;
    changed();
}

void ListBox::deleteAllRows() {
    const bool had = listIndex_ >= 0;
    rows_.clear();
    listIndex_ = -1;
    scrollPosition_ = 0;
    changed();
    if (had) fire(Change);
}

std::string ListBox::cell(int64_t row, int column) const {
    const Row& r = rowAt(row);
    if (column < 0) throw std::out_of_range("ListBox.Cell: column " + std::to_string(column));
    return size_t(column) < r.cells.size() ? r.cells.at(size_t(column)) : std::string();
}

void ListBox::setCell(int64_t row, int column, const std::string& t) {
    Row& r = rowAt(row);
    if (column < 0 || column >= std::max(columnCount_, 1) + 64)
        throw std::out_of_range("ListBox.Cell: column " + std::to_string(column));
    if (size_t(column) >= r.cells.size()) r.cells.resize(size_t(column) + 1);
    if (r.cells.at(size_t(column)) == t) return;
    r.cells.at(size_t(column)) = t;
    changed();
}

bool ListBox::cellCheck(int64_t row, int column) const {
    const Row& r = rowAt(row);
    return column >= 0 && size_t(column) < r.checks.size() && r.checks.at(size_t(column));
}

void ListBox::setCellCheck(int64_t row, int column, bool v) {
    Row& r = rowAt(row);
    if (column < 0) throw std::out_of_range("ListBox.CellCheck");
    if (size_t(column) >= r.checks.size()) r.checks.resize(size_t(column) + 1, false);
    if (r.checks.at(size_t(column)) == v) return;
    r.checks.at(size_t(column)) = v;
    changed();
    fire(CellAction, row, column);
}

bool ListBox::checkColumn(int column) const {
    return column >= 0 && size_t(column) < checkColumns_.size() && checkColumns_.at(size_t(column));
}

void ListBox::setCheckColumn(int column, bool v) {
    if (column < 0) throw std::out_of_range("ListBox.ColumnType");
    if (size_t(column) >= checkColumns_.size()) checkColumns_.resize(size_t(column) + 1, false);
    checkColumns_.at(size_t(column)) = v;
    changed();
}

PicturePtr ListBox::rowPicture(int64_t row) const { return rowAt(row).picture; }
void ListBox::setRowPicture(int64_t row, PicturePtr p) {
    rowAt(row).picture = std::move(p);
    changed();
}
int64_t ListBox::rowTag(int64_t row) const { return rowAt(row).tag; }
void ListBox::setRowTag(int64_t row, int64_t tag) { rowAt(row).tag = tag; }

void ListBox::setListIndex(int64_t i) {
    if (i < -1 || i >= rowCount())
        throw std::out_of_range("ListBox " + name() + ": list index " + std::to_string(i) + " of " +
                                std::to_string(rowCount()) + " rows");
    if (i == listIndex_) return;
    listIndex_ = i;
    changed();
    fire(Change);
}

void ListBox::setScrollPosition(int64_t row) {
    row = std::clamp<int64_t>(row, 0, std::max<int64_t>(0, rowCount() - 1));
    if (row == scrollPosition_) return;
    scrollPosition_ = row;
    changed();
}

void ListBox::clickCell(int64_t row, int column, int x, int y, bool toggleCheck) {
    if (!effectivelyEnabled()) return;
    if (row < 0 || row >= rowCount()) return;  // a click below the last row selects nothing
    if (live() && CellClick && CellClick(row, column, x, y)) return;
    if (toggleCheck && checkColumn(column)) setCellCheck(row, column, !cellCheck(row, column));
    setListIndex(row);
}

void ListBox::keyMove(int64_t row) {
    if (keysClick) clickCell(row, 0, 0, 0, false);
}

bool ListBox::mouseDown(int x, int y) {
    return live() && effectivelyEnabled() && effectivelyVisible() && MouseDown && MouseDown(x, y);
}

void ListBox::doubleClickCell(int64_t row, int column) {
    clickCell(row, column);
    if (row >= 0 && row < rowCount()) fire(DoubleClick);
}

bool RadioButton::typeKey(int key) {
    if (Control::typeKey(key)) return true;
    if (key != ' ') return false;
    if (!keyPress()) Push();
    return true;
}

// ---------------------------------------------------------------- TabPanel

TabPanel::TabPanel(Window* window, std::string name, int index)
    : Control(window, std::move(name), index), PressEvents(static_cast<Control&>(*this)) {
    // The tab bar is a stop of the Tab order: the keys choose its tabs.
    setAcceptFocus(true);
}

void TabPanel::addTab(const std::string& caption) {
    captions_.push_back(caption);
    changed();
}

void TabPanel::setCaption(int64_t tab, const std::string& c) {
    captions_.at(size_t(tab)) = c;
    changed();
}

void TabPanel::setValue(int64_t tab) {
    if (tab < 0 || tab >= tabCount()) throw std::out_of_range("TabPanel " + name() + ": tab " + std::to_string(tab));
    if (tab == value_) return;
    value_ = tab;
    changed();
    // The controls on the tabs show or hide with it, and so do the controls
    // they hold (a disclosure triangle inside a label).
    if (window())
        for (Control* c : window()->controls()) {
            bool onThis = false;
            for (const Control* p = c->parent(); p && !onThis; p = p->parent()) onThis = p == this;
            if (onThis && c->view) c->view->update();
        }
    fire(Change);
}

void TabPanel::keyChoose(int64_t tab) {
    if (tab < 0 || tab >= tabCount() || !effectivelyEnabled() || !effectivelyVisible()) return;
    if (keyPress()) return;
    setValue(tab);
    Window* w = window();
    if (w && acceptsFocus() && (!w->focus() || !w->focus()->effectivelyVisible())) SetFocus();
}

void TabPanel::keyStep(bool forward) {
    const int64_t n = tabCount();
    if (n > 0) keyChoose(forward ? (value_ + 1) % n : (value_ + n - 1) % n);
}

bool TabPanel::typeKey(int key) {
    if (Control::typeKey(key)) return true;
    if (key != keys::Left && key != keys::Right) return false;
    keyStep(key == keys::Right);
    return true;
}

// ---------------------------------------------------------------- Canvas

Canvas::Canvas(Window* window, std::string name, int index) : Control(window, std::move(name), index) {}

void Canvas::setBackdrop(PicturePtr p) {
    backdrop_ = std::move(p);
    Refresh();
}

void Canvas::paintInto(Graphics& g) {
    if (backdrop_) g.DrawPicture(*backdrop_, 0, 0);
    fire(Paint, g);
}

std::unique_ptr<Picture> Canvas::screenPicture(int width, int height, double ratio) {
    if (!screenResolution || !(ratio > 1) || !std::isfinite(ratio)) {
        auto pic = std::make_unique<Picture>(width, height);
        paintInto(pic->graphics());
        return pic;
    }
    // A painter on a picture for a scaled screen draws in the canvas's own
    // coordinates, onto the device's pixels.
    const PicturePtr screen = Picture::create(width, height, 0, ratio);
    auto pic = std::make_unique<Picture>(std::move(*screen));
    paintInto(pic->graphics());
    return pic;
}

void Canvas::setPixelRatio(double ratio) {
    if (!(ratio > 0) || !std::isfinite(ratio) || ratio == pixelRatio_) return;
    pixelRatio_ = ratio;
    fire(PixelRatioChange);
}

void Canvas::mouseDown(int x, int y) {
    if (!effectivelyEnabled()) return;
    held_ = live() && MouseDown && MouseDown(x, y);
}

bool Canvas::typeKey(int key) {
    if (Control::typeKey(key)) return true;
    if (key != ' ' || !MouseDown || !acceptsFocus()) return false;
    mouseDown(width() / 2, height() / 2);
    mouseUp(width() / 2, height() / 2);
    return true;
}

void Canvas::mouseDrag(int x, int y) {
    if (held_) fire(MouseDrag, x, y);
}

void Canvas::mouseUp(int x, int y) {
    // Only a press that MouseDown claimed ends here.
    if (!held_) return;
    held_ = false;
    fire(MouseUp, x, y);
}

void Canvas::mouseMove(int x, int y) {
    if (!inside_) mouseEnter();
    fire(MouseMove, x, y);
}

void Canvas::mouseEnter() {
    if (inside_) return;
    inside_ = true;
    fire(MouseEnter);
}

void Canvas::mouseExit() {
    if (!inside_) return;
    inside_ = false;
    fire(MouseExit);
}

// ---------------------------------------------------------------- values

RangeControl::RangeControl(Window* window, std::string name, int index) : Control(window, std::move(name), index) {
    // A slider the user may move is a stop of the Tab order: the arrow keys
    // step it there.
    setAcceptFocus(true);
}

void RangeControl::clampValue() {
    const int64_t v = std::clamp(value_, minimum_, std::max(minimum_, maximum_));
    if (v != value_) {
        value_ = v;
        fire(ValueChanged);
    }
}

void RangeControl::setMinimum(int64_t v) {
    if (v == minimum_) return;
    minimum_ = v;
    changed();
    clampValue();
}

void RangeControl::setMaximum(int64_t v) {
    if (v == maximum_) return;
    maximum_ = v;
    changed();
    clampValue();
}

void RangeControl::setValue(int64_t v) {
    v = std::clamp(v, minimum_, std::max(minimum_, maximum_));
    if (v == value_) return;
    value_ = v;
    changed();
    fire(ValueChanged);
}

void RangeControl::sliderDown(int x, int y) {
    if (!effectivelyEnabled()) return;
    held_ = true;
    if (SliderDown && live()) SliderDown(x, y);
}

void RangeControl::sliderDrag(int x, int y) {
    if (held_) fire(MouseDrag, x, y);
}

void RangeControl::sliderUp(int x, int y) {
    if (!held_) return;
    held_ = false;
    fire(MouseUp, x, y);
}

void RangeControl::userStep(int64_t v) {
    if (!effectivelyEnabled()) return;
    sliderDown();
    setValue(v);
    sliderUp();
}

ProgressBar::ProgressBar(Window* window, std::string name, int index) : Control(window, std::move(name), index) {}
void ProgressBar::setMaximum(int64_t v) {
    if (maximum_ != v) {
        maximum_ = v;
        changed();
    }
}
void ProgressBar::setValue(int64_t v) {
    v = std::max<int64_t>(0, v);
    if (maximum_ > 0) v = std::min(v, maximum_);
    if (value_ != v) {
        value_ = v;
        changed();
    }
}

UpDownArrows::UpDownArrows(Window* window, std::string name, int index)
    : Control(window, std::move(name), index), PointerEvents(static_cast<Control&>(*this)) {}

GroupBox::GroupBox(Window* window, std::string name, int index) : Control(window, std::move(name), index) {}
void GroupBox::setCaption(const std::string& c) {
    if (caption_ != c) {
        caption_ = c;
        changed();
    }
}

ImageWell::ImageWell(Window* window, std::string name, int index) : Control(window, std::move(name), index) {}
void ImageWell::setImage(PicturePtr p) {
    image_ = std::move(p);
    changed();
}
bool ImageWell::mouseDown(int x, int y) { return effectivelyEnabled() && live() && MouseDown && MouseDown(x, y); }

void ImageWell::mouseEnter() {
    if (inside_) return;
    inside_ = true;
    fire(MouseEnter);
}

void ImageWell::mouseExit() {
    if (!inside_) return;
    inside_ = false;
    fire(MouseExit);
}

Separator::Separator(Window* window, std::string name, int index) : Control(window, std::move(name), index) {}

}  // namespace fw
