#pragma once
// The Qt views: one top-level widget per window, one widget per control at the
// control's geometry, and the menu bar in every document window.
//
// Model -> widget: ControlView::update copies the state with the widget's signals
// blocked, so code setting a control fires its event once, in the model, and
// nothing echoes back. Widget -> model: user input calls the model's setters (or
// its user-input operations), so events fire exactly as if code had set them.
//
// QtControlView is what every control's view shares: the widget at the
// control's geometry, and the presses, keys and focus that reach the model
// before the widget reacts to them.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>

#include "../control.h"

class QEvent;

namespace fw::qt {

class QtControlView : public ControlView, public QObject {
public:
    QtControlView(Control& c, QWidget* w);
    ~QtControlView() override;

    void update() override;
    void repaint() override {
        if (widget) widget->update();
    }
    virtual void sync() {}

    bool eventFilter(QObject* o, QEvent* e) override;
    // The mouse went down at (x, y) of the control: its MouseDown, where it has one.
    // True when the handler claimed the press, which the widget then never sees.
    // The handler may close the window, and this view with it: nothing of it is
    // touched after a press that did.
    bool press(int x, int y);
    // True when the control keeps a press it did not claim from its window.
    virtual bool keepsPress() const { return false; }
    virtual void beforeKey() {}
    virtual bool pasteInto() { return false; }
    virtual bool passUnusedKey(int code) {
        (void)code;
        return true;
    }

    Control& control;
    QPointer<QWidget> widget;
    bool updating = false;
};

// What a screen reader is told a widget is, where Qt's own description of it
// would be wrong (accessible_views.cpp): a window as a frame or a dialog, the
// window's content (without the arrows beside number fields, which leave the
// tree), a field (a spin button beside arrows), a check box, radio button or
// bevel button (pressed and toggled through the model), a menu (named by the
// row it shows, labelled by its label; its list's rows chosen through the
// model), a panel's tabs (the one showing selected), a canvas or picture (a
// button where the program draws one), a separator (a line, not a frame round
// nothing).
enum class AccessibleAs { Frame, Dialog, Content, Field, Button, Menu, Tabs, Picture, Separator, Hidden };
// Before the widget is first described; `model` is the control it shows.
void describeAs(QWidget* w, AccessibleAs as, Control* model = nullptr);
// The control is going: its widget's description no longer reads it.
void letGoOfModel(QWidget* w);
// Gives each control's widget the name a screen reader reads for it (its label's
// text, its caption ...) and ties every label to the control it names.
void nameControls(const Window& window, const std::map<Control*, QtControlView*>& views);
// The window's controls are named again once the events now waiting have run.
void nameControlsSoon(const Window& w);

// The view of a control of any kind, its widget made in parent; null for a
// kind without one.
QtControlView* makeControlView(Control& c, QWidget* parent);

// Each kind's view.
QtControlView* makeTextFieldView(TextField& f, QWidget* parent);
QtControlView* makeTextAreaView(TextArea& a, QWidget* parent);
QtControlView* makeStaticTextView(StaticText& s, QWidget* parent);
QtControlView* makePushButtonView(PushButton& b, QWidget* parent);
QtControlView* makeBevelButtonView(BevelButton& b, QWidget* parent);
QtControlView* makeCheckBoxView(CheckBox& c, QWidget* parent);
QtControlView* makeRadioButtonView(RadioButton& r, QWidget* parent);
QtControlView* makeTriangleView(DisclosureTriangle& t, QWidget* parent);
QtControlView* makePopupView(PopupMenu& p, QWidget* parent);
QtControlView* makeListBoxView(ListBox& l, QWidget* parent);
QtControlView* makeTabPanelView(TabPanel& t, QWidget* parent);
QtControlView* makeCanvasView(Canvas& c, QWidget* parent);
QtControlView* makeSliderView(RangeControl& r, QWidget* parent);
QtControlView* makeScrollBarView(RangeControl& r, QWidget* parent);
QtControlView* makeProgressView(ProgressBar& p, QWidget* parent);
QtControlView* makeArrowsView(UpDownArrows& a, QWidget* parent);
QtControlView* makeGroupBoxView(GroupBox& g, QWidget* parent);
QtControlView* makeImageWellView(ImageWell& i, QWidget* parent);
QtControlView* makeSeparatorView(Separator& s, QWidget* parent);

}  // namespace fw::qt
