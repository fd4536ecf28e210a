#pragma once
// Controls: plain objects holding their state. Windows own them as members named as
// the control; the view (when there is a display) mirrors them as widgets.
//
// Event rules, shared by every control:
// - Setting a property from code fires the control's change event at once, only
//   when the value really changes, and never while the window is being built
//   (between the window's constructor and its Open).
// - User input arrives through the same setters (the view calls them), so an edit
//   fires its event exactly once whichever side made it.
// - Key events carry the program's key codes (see fw::keys); a KeyDown handler
//   that returns true refuses the key.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "color.h"

namespace fw {

class Window;
class Graphics;
class Picture;
using PicturePtr = std::shared_ptr<Picture>;

// The program's key codes. Printable keys carry their Unicode code point.
namespace keys {
inline constexpr int Enter = 3;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Left = 28;
inline constexpr int Right = 29;
inline constexpr int Up = 30;
inline constexpr int Down = 31;
inline constexpr int Delete = 127;
}  // namespace keys

// What a view implements: the model calls update() after any change of state that
// the widget shows. Views live in src/framework/qt/.
class ControlView {
public:
    virtual ~ControlView() = default;
    virtual void update() = 0;
    virtual void repaint() { update(); }
};

enum class ControlKind {
    TextField,
    TextArea,
    StaticText,
    PushButton,
    BevelButton,
    CheckBox,
    RadioButton,
    PopupMenu,
    ListBox,
    TabPanel,
    Canvas,
    Slider,
    ScrollBar,
    ProgressBar,
    UpDownArrows,
    DisclosureTriangle,
    GroupBox,
    ImageWell,
    Separator
};

class Control {
public:
    // `index` >= 0 makes the control an element of a control array (looked up by
    // name and index).
    Control(Window* window, std::string name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual ControlKind kind() const = 0;

    const std::string& name() const { return name_; }
    int index() const { return index_; }
    Window* window() const { return window_; }

    // Containment: a group box or tab panel; for a tab panel, the tab the control
    // sits on (-1: every tab).
    Control* parent() const { return parent_; }
    int panelIndex() const { return panelIndex_; }
    void setParent(Control* parent, int panelIndex = -1);

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void setBounds(int left, int top, int width, int height);

    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    // Shown and enabled, and so are its containers (and on the current tab).
    bool effectivelyVisible() const;
    bool effectivelyEnabled() const;

    const std::string& helpTag() const { return helpTag_; }
    void setHelpTag(const std::string& v);
    // What a screen reader names the control by where it shows no text of its
    // own and no label stands beside it (a picture, a list of colours); empty,
    // the label its window places beside it names it (fw::accessibleName).
    const std::string& accessibleName() const { return accessibleName_; }
    void setAccessibleName(const std::string& v);
    // What the control shows, read after its name (the symbol a preview shows,
    // or why it shows none).
    const std::string& accessibleDescription() const { return accessibleDescription_; }
    void setAccessibleDescription(const std::string& v);
    const std::string& textFont() const { return textFont_; }
    void setTextFont(const std::string& v);
    double textSize() const { return textSize_; }  // 0: the system size
    void setTextSize(double v);
    bool bold() const { return bold_; }
    void setBold(bool v);
    bool italic() const { return italic_; }
    void setItalic(bool v);

    // Edge locks: a control keeps its distance to each locked edge of the window;
    // locked to both opposite edges it stretches.
    bool lockLeft = true, lockTop = true, lockRight = false, lockBottom = false;
    void setLocks(bool l, bool t, bool r, bool b) {
        lockLeft = l;
        lockTop = t;
        lockRight = r;
        lockBottom = b;
    }

    // Keyboard focus.
    virtual bool acceptsFocus() const { return acceptFocus_; }
    void setAcceptFocus(bool v);
    // Off: the control takes the focus but Tab passes it by; the keys reach it
    // from a neighbour of its group (the keys of the Code 128 keyboard, one of
    // which is the group's stop, reached by their arrows).
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool v) { tabStop_ = v; }
    // Off: a click works the control without taking the focus from where the
    // keys are (a key of the Code 128 keyboard types at the data area's caret).
    bool focusOnClick() const { return focusOnClick_; }
    void setFocusOnClick(bool v) { focusOnClick_ = v; }
    void SetFocus();
    bool hasFocus() const;

    // Menu handlers of the control's class: the item named N goes to
    // MenuHandlers[N] with the item's index (-1 outside item arrays) while the
    // control has the focus; true means handled.
    std::map<std::string, std::function<bool(int index)>> MenuHandlers;
    std::function<void()> EnableMenuItems;

    std::function<void()> Open;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<bool(int key)> KeyDown;
    std::function<void(int key)> KeyUp;

    // A key pressed by the user while the control has the focus: KeyDown first
    // (true refuses the key), then the control's own handling. Returns true when
    // the key was used or refused, false when it should go on (to the window).
    virtual bool typeKey(int key);
    // The key is let go: KeyUp, after the control has dealt with the key.
    void releaseKey(int key);

    // Repaint request (canvases repaint; others refresh their widget).
    void Refresh();

    // The view of this control (owned by the window's view); null without a display.
    ControlView* view = nullptr;

    // Framework: runs Open once the window is built.
    void runOpen();

protected:
    // True when events may fire: the window is built.
    bool live() const;
    // The model changed: tell the view.
    void changed();
    template <typename F, typename... A>
    void fire(const F& f, A&&... a) {
        if (f && live()) f(std::forward<A>(a)...);
    }

private:
    friend class PointerEvents;
    Window* window_;
    std::string name_;
    int index_;
    Control* parent_ = nullptr;
    int panelIndex_ = -1;
    int left_ = 0, top_ = 0, width_ = 80, height_ = 22;
    bool visible_ = true, enabled_ = true, acceptFocus_ = false, tabStop_ = true, focusOnClick_ = true;
    std::string helpTag_, textFont_ = "System";
    std::string accessibleName_, accessibleDescription_;
    double textSize_ = 0;
    bool bold_ = false, italic_ = false;
};

// The pointer over a control the user works with the mouse: MouseEnter when it
// comes over the control, MouseExit when it leaves. The palettes re-arm their
// one-undo-per-gesture recording when the pointer leaves a menu or arrows.
class PointerEvents {
public:
    explicit PointerEvents(Control& owner) : owner_(owner) {}
    PointerEvents(const PointerEvents&) = delete;
    PointerEvents& operator=(const PointerEvents&) = delete;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    // User input (the view and tests): each fires once per crossing.
    void mouseEnter();
    void mouseExit();
    bool pointerInside() const { return inside_; }

protected:
    ~PointerEvents() = default;
    // The press may be handled: the control is enabled, shown and its window built.
    bool pressable() const;
    Control& owner() const { return owner_; }

private:
    Control& owner_;
    bool inside_ = false;
};

// True while a press from the keyboard runs its MouseDown: one key is one
// gesture, which no gesture of the pointer still under way holds back.
bool pressFromKeyboard();

// A control that also reports the press of the mouse, before it reacts to it: a
// check box or radio button before its value changes, a popup menu before its
// list opens. MouseDown returning true claims the press: the control then does
// nothing with it.
class PressEvents : public PointerEvents {
public:
    using PointerEvents::PointerEvents;
    std::function<bool(int x, int y)> MouseDown;
    // User input (the view and tests): true when the press was claimed.
    bool mouseDown(int x = 0, int y = 0);
    // The user works the control from the keyboard (Space on a box, a row or a
    // tab chosen by keys): its MouseDown runs as for a click, while
    // pressFromKeyboard() is true, so the undo of the change is recorded just
    // as a click records it. A focused control keeps the focus a handler may
    // have taken to end an edit elsewhere. True when the press was claimed.
    bool keyPress();

protected:
    ~PressEvents() = default;
};

// ---------------------------------------------------------------- text

// Shared by the one-line field and the multi-line area. Positions count
// characters (code points) from 0.
class TextControl : public Control {
public:
    TextControl(Window* window, std::string name, int index = -1);

    const std::string& text() const { return text_; }
    void setText(const std::string& t);

    int64_t selStart() const { return selStart_; }
    int64_t selLength() const { return selLength_; }
    void setSelStart(int64_t v);
    void setSelLength(int64_t v);
    std::string selText() const;
    // Replaces the selection (as a paste or code would) and puts the caret behind it.
    void setSelText(const std::string& t);
    void selectAll();

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool v);
    Color textColor() const { return textColor_; }
    void setTextColor(Color c);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    int alignment() const { return alignment_; }  // 0 default, 1 left, 2 centre, 3 right
    void setAlignment(int v);

    std::function<void()> TextChange;
    std::function<void()> SelChange;

    // The user typed a key: KeyDown may refuse it; then printable keys replace the
    // selection, Backspace and Delete remove, arrows move the caret.
    bool typeKey(int key) override;
    // User input of a whole text (a paste, an input method): the filters of a typed
    // key apply (mask, length limit, read-only).
    virtual void userInsert(const std::string& t);
    // The view reports a new text typed into its widget.
    virtual void userSetText(const std::string& t);

protected:
    // Text that typing may insert at the caret; may shorten or refuse it.
    virtual std::string filterInput(const std::string& t);
    virtual void textReplaced(int64_t start, int64_t removed, int64_t inserted) {
        (void)start;
        (void)removed;
        (void)inserted;
    }
    void replaceRange(int64_t start, int64_t count, const std::string& t);

    std::string text_;
    int64_t selStart_ = 0, selLength_ = 0;
    bool readOnly_ = false;
    Color textColor_ = colors::Black, backColor_ = colors::White;
    int alignment_ = 0;
};

class TextField : public TextControl, public PointerEvents {
public:
    TextField(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::TextField; }

    // Input mask: "#" one digit, "9" a digit or space, "A" a letter or digit, "L" or
    // "?" a letter, "&" or "C" any character; other characters stand for themselves.
    // "" means no mask. Typed input that does not fit fires ValidationError with the
    // refused text and its position (0-based).
    const std::string& mask() const { return mask_; }
    void setMask(const std::string& m);
    int64_t maxLength() const { return maxLength_; }  // 0: no limit
    void setMaxLength(int64_t n);
    bool password() const { return password_; }
    void setPassword(bool v);

    std::function<void(const std::string& text, int64_t position)> ValidationError;

protected:
    std::string filterInput(const std::string& t) override;

private:
    std::string mask_;
    int64_t maxLength_ = 0;
    bool password_ = false;
};

// A multi-line, optionally styled text area. Every character carries a font name;
// typed text takes the font at the caret (or the area's text font).
class TextArea : public TextControl {
public:
    TextArea(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::TextArea; }

    bool multiline = true;
    bool styled = true;
    bool scrollbarVertical = true;
    bool scrollbarHorizontal = false;

    // The font of character `pos` (0-based); the area's font when out of range.
    std::string fontAt(int64_t pos) const;
    // Sets the font of the selected characters.
    void setSelTextFont(const std::string& font);
    // Sets the font of character `pos` alone; nothing outside the text.
    void setFontAt(int64_t pos, const std::string& font);
    std::string selTextFont() const;  // font of the first selected character
    // Font for text inserted at the caret; "" = the font at the caret.
    void setTypingFont(const std::string& f) { typingFont_ = f; }

protected:
    void textReplaced(int64_t start, int64_t removed, int64_t inserted) override;

private:
    std::vector<std::string> fonts_;  // one per character
    std::string typingFont_;
};

// A label's MouseDown (from PressEvents) has the press to itself: a label that
// handles presses passes none on to its window.
class StaticText : public Control, public PressEvents {
public:
    StaticText(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::StaticText; }
    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    Color textColor() const { return textColor_; }
    void setTextColor(Color c);
    int alignment() const { return alignment_; }
    void setAlignment(int v);
    bool multiline = false;

private:
    std::string text_;
    Color textColor_ = colors::Black;
    int alignment_ = 0;
};

// ---------------------------------------------------------------- buttons

class PushButton : public Control {
public:
    PushButton(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::PushButton; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);
    bool isDefault() const { return default_; }
    void setDefault(bool v);
    bool isCancel() const { return cancel_; }
    void setCancel(bool v);
    std::function<void()> Action;
    // A click: fires Action when the button is enabled and shown.
    void Push();

private:
    std::string caption_;
    bool default_ = false, cancel_ = false;
};

class BevelButton : public Control {
public:
    BevelButton(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::BevelButton; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);
    // 0 push (springs back), 1 toggle (each click flips the value), 2 sticky (a click sets it).
    int buttonType = 0;
    bool value() const { return value_; }
    void setValue(bool v);  // the pressed look; Action is for clicks
    PicturePtr icon() const { return icon_; }
    void setIcon(PicturePtr p);
    // The mouse went down on the button (x, y inside it); true claims the press.
    // Action follows only when the click completes over the button.
    std::function<bool(int x, int y)> MouseDown;
    std::function<void()> Action;
    // A whole click: the press, then the release over the button.
    void Push();
    // The two halves of a click, as the view reports them.
    void mousePress(int x = 0, int y = 0);
    void clickCompleted();

private:
    std::string caption_;
    bool value_ = false;
    PicturePtr icon_;
};

class CheckBox : public Control, public PressEvents {
public:
    CheckBox(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::CheckBox; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);
    bool value() const { return value_; }
    void setValue(bool v);  // fires Action on a real change
    std::function<void()> Action;
    void Push() {
        if (effectivelyEnabled()) setValue(!value_);
    }
    // Space flips the box, after the press (keyPress) that a click also makes.
    bool typeKey(int key) override;

private:
    std::string caption_;
    bool value_ = false;
};

// Radio buttons with the same window and the same container form a group: setting
// one on turns the others off.
class RadioButton : public Control, public PressEvents {
public:
    RadioButton(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::RadioButton; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);
    bool value() const { return value_; }
    void setValue(bool v);  // fires Action on a real change
    std::function<void()> Action;
    void Push() {
        if (effectivelyEnabled()) setValue(true);
    }
    // Space chooses the button, after the press (keyPress) that a click also makes.
    bool typeKey(int key) override;

private:
    void setQuietly(bool v);
    std::string caption_;
    bool value_ = false;
};

class DisclosureTriangle : public Control {
public:
    DisclosureTriangle(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::DisclosureTriangle; }
    bool value() const { return value_; }
    void setValue(bool v);  // fires Action on a real change
    std::function<void()> Action;
    void Push() {
        if (effectivelyEnabled()) setValue(!value_);
    }

private:
    bool value_ = false;
};

// ---------------------------------------------------------------- lists

class PopupMenu : public Control, public PressEvents {
public:
    PopupMenu(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::PopupMenu; }

    int64_t rowCount() const { return int64_t(rows_.size()); }
    // Adding or removing rows never selects one; removing the selected row leaves
    // no row selected (and fires Change).
    void addRow(const std::string& t);
    void insertRow(int64_t row, const std::string& t);
    void removeRow(int64_t row);
    void deleteAllRows();
    const std::string& list(int64_t row) const { return rows_.at(size_t(row)); }
    void setList(int64_t row, const std::string& t);

    int64_t listIndex() const { return listIndex_; }
    // -1 selects nothing; other values outside the rows throw std::out_of_range.
    void setListIndex(int64_t i);
    // The selected row's text, "" when none.
    std::string text() const;
    // User input (the view and tests): the user chose `row` with the keyboard
    // (arrows, a letter, Return in the open list). The press a click makes
    // comes first (keyPress), then the row; a claimed press chooses nothing.
    void keyChoose(int64_t row);

    std::function<void()> Change;

private:
    std::vector<std::string> rows_;
    int64_t listIndex_ = -1;
};

class ListBox : public Control {
public:
    ListBox(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::ListBox; }

    int columnCount() const { return columnCount_; }
    void setColumnCount(int n);
    // "70%,30%", "120,*", "" (equal shares). columnWidthsFor gives pixels for a width.
    const std::string& columnWidths() const { return columnWidths_; }
    void setColumnWidths(const std::string& w);
    std::vector<int> columnWidthsFor(int totalWidth) const;
    bool hasHeading = false;
    void setHeading(int column, const std::string& t);
    std::string heading(int column) const;

    int64_t rowCount() const { return int64_t(rows_.size()); }
    // Adds a row with its first cell (or all cells); never selects it.
    void addRow(const std::string& first);
    void addRow(const std::vector<std::string>& cells);
    void addRow(std::initializer_list<std::string> cells) { addRow(std::vector<std::string>(cells)); }
    // Many rows of one cell each, with one view update for all of them: filling a
    // long list row by row would bring the view up to date once per row.
    void addRows(const std::vector<std::string>& firsts);
    void insertRow(int64_t row, const std::string& first);
    void removeRow(int64_t row);
    void deleteAllRows();

    std::string cell(int64_t row, int column) const;
    void setCell(int64_t row, int column, const std::string& t);
    // Cell check boxes (check-box lists).
    bool cellCheck(int64_t row, int column) const;
    void setCellCheck(int64_t row, int column, bool v);
    bool checkColumn(int column) const;
    void setCheckColumn(int column, bool v);
    PicturePtr rowPicture(int64_t row) const;
    void setRowPicture(int64_t row, PicturePtr p);
    int64_t rowTag(int64_t row) const;
    void setRowTag(int64_t row, int64_t tag);

    // The press of the mouse anywhere in the list, on a row or on the empty part
    // below the rows, before any row is chosen; true claims it (no row is then
    // chosen). mouseDown is the user input (the view and tests).
    std::function<bool(int x, int y)> MouseDown;
    bool mouseDown(int x = 0, int y = 0);

    // Selection: one row, -1 none. Selecting fires Change on a real change.
    int64_t listIndex() const { return listIndex_; }
    void setListIndex(int64_t i);
    bool selected(int64_t row) const { return row >= 0 && row == listIndex_; }
    // First visible row.
    int64_t scrollPosition() const { return scrollPosition_; }
    void setScrollPosition(int64_t row);
    int rowHeight = 18;

    std::function<void()> Change;
    std::function<void()> DoubleClick;
    // A click in a cell; true stops the default (selection).
    std::function<bool(int64_t row, int column, int x, int y)> CellClick;
    // Painting of a cell background / text; true means the handler painted it.
    std::function<bool(Graphics& g, int64_t row, int column)> CellBackgroundPaint;
    std::function<bool(Graphics& g, int64_t row, int column, int x, int y)> CellTextPaint;
    // A cell check box changed (user or code).
    std::function<void(int64_t row, int column)> CellAction;

    // User input (the view and tests): a click in a cell, a double click. A click in
    // a check column flips the cell's box unless the widget did that already.
    void clickCell(int64_t row, int column, int x = 0, int y = 0, bool toggleCheck = true);
    void doubleClickCell(int64_t row, int column);
    // On: a row the user moves to with the keyboard (arrow keys, Home, End,
    // Page Up and Down) is chosen as a click on its first cell chooses it, so
    // a list whose click does the work does it from the keyboard too.
    bool keysClick = false;
    // User input (the view and tests): the keyboard moved the highlight to `row`.
    void keyMove(int64_t row);

private:
    struct Row {
        std::vector<std::string> cells;
        std::vector<bool> checks;
        PicturePtr picture;
        int64_t tag = 0;
    };
    Row& rowAt(int64_t row) { return rows_.at(size_t(row)); }
    const Row& rowAt(int64_t row) const { return rows_.at(size_t(row)); }
    std::vector<Row> rows_;
    std::vector<std::string> headings_;
    std::vector<bool> checkColumns_;
    int columnCount_ = 1;
    std::string columnWidths_;
    int64_t listIndex_ = -1;
    int64_t scrollPosition_ = 0;
};

class TabPanel : public Control, public PressEvents {
public:
    TabPanel(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::TabPanel; }
    int64_t tabCount() const { return int64_t(captions_.size()); }
    void addTab(const std::string& caption);
    const std::string& caption(int64_t tab) const { return captions_.at(size_t(tab)); }
    void setCaption(int64_t tab, const std::string& c);
    int64_t value() const { return value_; }
    void setValue(int64_t tab);  // fires Change on a real change; outside the tabs throws
    std::function<void()> Change;
    // User input (the view and tests): a tab chosen from the keyboard or by a
    // screen reader; the press a click on the tab makes comes first
    // (keyPress). The focus left on a control of the tab that went comes to
    // the panel.
    void keyChoose(int64_t tab);
    // The next tab (forward) or the one before, going round, chosen so.
    void keyStep(bool forward);
    // Focused, Left and Right choose the tab before and the next one.
    bool typeKey(int key) override;

private:
    std::vector<std::string> captions_;
    int64_t value_ = 0;
};

// ---------------------------------------------------------------- canvas

class Canvas : public Control {
public:
    Canvas(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::Canvas; }

    // Drawn under what Paint draws; setting it repaints.
    PicturePtr backdrop() const { return backdrop_; }
    void setBackdrop(PicturePtr p);
    bool doubleBuffer = false;

    std::function<void(Graphics& g)> Paint;
    // True claims the press: MouseDrag and MouseUp of that press come back here.
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseUp;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseMove;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    std::function<void()> DoubleClick;

    // Paints the canvas into g: the backdrop, then Paint.
    void paintInto(Graphics& g);

    // On: the view paints the canvas at the screen's own pixel density (a
    // scaled display gets ratio x ratio device pixels for each pixel of the
    // canvas) instead of enlarging a picture of the canvas's pixels, so small
    // text painted smoothed keeps its shapes. Off (the default): painted at
    // its own pixels, as every other canvas is.
    bool screenResolution = false;
    // What the view shows for the canvas at width x height pixels on a screen
    // of `ratio` device pixels per pixel: with screenResolution a picture of
    // the device pixels (ratio rounded up to whole pixels), painted in the
    // canvas's own coordinates; otherwise one of width x height.
    std::unique_ptr<Picture> screenPicture(int width, int height, double ratio);
    // Device pixels per pixel of the screen the canvas is shown on (1 without
    // one, or on a screen at 100 %): the view sets it as it paints, and
    // PixelRatioChange runs when it changes, so pictures made for the canvas
    // can be made again at the screen's density.
    double pixelRatio() const { return pixelRatio_; }
    void setPixelRatio(double ratio);
    std::function<void()> PixelRatioChange;

    // User input (the view and tests).
    void mouseDown(int x, int y);
    void mouseDrag(int x, int y);
    void mouseUp(int x, int y);
    void mouseMove(int x, int y);
    // A canvas that takes the focus and the press (a button drawn by the
    // program) is clicked by Space: a press and release at its centre.
    bool typeKey(int key) override;
    void mouseEnter();
    void mouseExit();
    bool mouseHeld() const { return held_; }

private:
    PicturePtr backdrop_;
    bool held_ = false;
    bool inside_ = false;
    double pixelRatio_ = 1;
};

// ---------------------------------------------------------------- values

// Slider and scroll bar: a value between minimum and maximum (clamped).
class RangeControl : public Control {
public:
    RangeControl(Window* window, std::string name, int index);
    int64_t minimum() const { return minimum_; }
    int64_t maximum() const { return maximum_; }
    int64_t value() const { return value_; }
    void setMinimum(int64_t v);
    void setMaximum(int64_t v);
    void setValue(int64_t v);  // clamped; fires ValueChanged on a real change
    int64_t lineStep = 1;
    int64_t pageStep = 20;
    bool liveScroll = true;
    std::function<void()> ValueChanged;

    // The gesture around a value change. SliderDown runs when the thumb is
    // pressed (true claims the press), MouseDrag while it is dragged, MouseUp when
    // it is let go. A step from the keyboard or the wheel is a whole gesture of its
    // own: press, value, release.
    std::function<bool(int x, int y)> SliderDown;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;
    // User input (the view and tests).
    void sliderDown(int x = 0, int y = 0);
    void sliderDrag(int x, int y);
    void sliderUp(int x = 0, int y = 0);
    void userStep(int64_t v);
    bool thumbHeld() const { return held_; }

private:
    void clampValue();
    bool held_ = false;
    int64_t minimum_ = 0, maximum_ = 100, value_ = 0;
};

class Slider : public RangeControl {
public:
    Slider(Window* window, std::string name, int index = -1) : RangeControl(window, std::move(name), index) {}
    ControlKind kind() const override { return ControlKind::Slider; }
};

class ScrollBar : public RangeControl {
public:
    ScrollBar(Window* window, std::string name, int index = -1) : RangeControl(window, std::move(name), index) {}
    ControlKind kind() const override { return ControlKind::ScrollBar; }
    // With nothing to scroll it is no stop of Tab: the keys would stop on a
    // bar that moves nothing.
    bool acceptsFocus() const override { return RangeControl::acceptsFocus() && maximum() > minimum(); }
};

// Maximum 0 shows an indeterminate (busy) bar.
class ProgressBar : public Control {
public:
    ProgressBar(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::ProgressBar; }
    int64_t maximum() const { return maximum_; }
    int64_t value() const { return value_; }
    void setMaximum(int64_t v);
    void setValue(int64_t v);
    bool indeterminate() const { return maximum_ <= 0; }

private:
    int64_t maximum_ = 100, value_ = 0;
};

// Up and down arrows; the view repeats Up/Down while the mouse is held. They never
// take the focus, so a field keeps its caret while its value is stepped.
class UpDownArrows : public Control, public PointerEvents {
public:
    UpDownArrows(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::UpDownArrows; }
    bool acceptsFocus() const override { return false; }
    std::function<void()> Up;
    std::function<void()> Down;
    // The values the arrows step the field between, and their step, as the
    // handlers of Up and Down keep to them now: a screen reader tells them
    // as the range of the number field. Unset, no range is told.
    struct Range {
        double least = 0, most = 0, step = 0;
    };
    std::function<Range()> Limits;
    void pressUp() {
        if (effectivelyEnabled()) fire(Up);
    }
    void pressDown() {
        if (effectivelyEnabled()) fire(Down);
    }
    int repeatDelayMs = 400;
    int repeatPeriodMs = 80;
};

class GroupBox : public Control {
public:
    GroupBox(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::GroupBox; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);

private:
    std::string caption_;
};

class ImageWell : public Control {
public:
    ImageWell(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::ImageWell; }
    PicturePtr image() const { return image_; }
    void setImage(PicturePtr p);
    // The mouse went down on the well; the result says whether the press was used.
    std::function<bool(int x, int y)> MouseDown;
    // User input (the view and tests).
    bool mouseDown(int x, int y);
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    // User input (the view and tests): the pointer comes over the well, or leaves it.
    void mouseEnter();
    void mouseExit();
    bool pointerInside() const { return inside_; }

private:
    PicturePtr image_;
    bool inside_ = false;
};

class Separator : public Control {
public:
    Separator(Window* window, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::Separator; }
};

}  // namespace fw
