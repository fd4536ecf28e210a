// The Colors window's handlers: loading the selected colour into the value rows,
// live editing with the sliders and value fields, writing the values back, the
// list with New and Remove, the CMYK/RGB switch, and opening, OK and Cancel.
//
// The colour table is the only store; sliders, fields and swatches are views of
// the selected row. All numbers pass through ColourValues, so a value written
// into the table reads back as the same slider position.
#include "ui/SetCMYKWindow.h"

#include <algorithm>
#include <utility>

#include "document/ColourValues.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "resources/Pictures.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/ColorCautions.h"
#include "ui/Redraw.h"
#include "ui/WindowThree.h"
#include "ui/ToolWindows.h"
#include "ui/WindowTwo.h"
#include "state/CodeVariants.h"

using namespace Module1;
namespace cv = ColourValues;

namespace {

bool validRow(int64_t row) { return row >= 0 && row <= CMYKArray.Ubound1(); }
double cell(int64_t row, int column) { return cv::readNumber(CMYKArray.at(row, column)); }
bool drawsAtOnce() { return state::stackedExpanded(state::codeVariant()); }

}  // namespace

// ---- opening ------------------------------------------------------------------------------

void SetCMYKWindow::OpenForEditing() {
    fw::guard("SetCMYKWindow", "OpenForEditing", [] {
        WindowThree& w3 = Window3();

        CancellingColors = false;
        if (w3.ColorTabListBox.listIndex() < 0 && w3.ColorTabListBox.rowCount() > 0) w3.ColorTabListBox.setListIndex(0);
        SetCMYKWindow& w = instance();
        if (!w.visible()) w.openedFrom = fw::whereTheKeysAre();
        w.madeRow_ = -1;  // every colour listed now has a colour as it was
        w.ColorListBox.setColumnWidths("70%,30%");
        APP::myHideToolWindows();
        int64_t row = w3.ColorTabListBox.listIndex();
        if (!validRow(row)) row = 0;
        ColorListRow = row;
        oldColorListRow = row;
        // The copy the Cancel button puts back: a copy, so edits made since do
        // not reach it.
        UpBo = CMYKArray.Ubound1();
        OldCMYKArray = CMYKArray;
        if (row < w.ColorListBox.rowCount()) w.ColorListBox.setListIndex(row);
        w.ColorNameField.setText(CMYKArray.at(row, 5));
        SetOldCanvasColor();
        w.SetSliders();
        // Opening alone changes nothing of the document: OK marks it changed
        // when the table differs from what it was.
        w.Show();
        w.Activate();
        w.ColorListBox.Refresh();
        // The keys on the list of colours, its first stop, shown there as Tab
        // shows them.
        fw::keysToFirstStop(w);
    });
}

// ---- loading and writing back ----------------------------------------------------------------

void SetCMYKWindow::showKind(bool rgb) {
    RedText.setVisible(rgb);
    CyanText.setVisible(!rgb);
    GreenText.setVisible(rgb);
    MagentaText.setVisible(!rgb);
    BlueText.setVisible(rgb);
    YellowText.setVisible(!rgb);
    BlackText.setVisible(!rgb);
    BlackSlider.setVisible(!rgb);
    BlackEditField.setVisible(!rgb);
    PercentText4.setVisible(!rgb);
}

void SetCMYKWindow::setEditingEnabled(bool on) {
    for (fw::Control* c : std::initializer_list<fw::Control*>{
             &CyanSlider,      &YellowSlider,       &MagentaSlider,  &BlackSlider,  &CyanEditField,
             &YellowEditField, &MagentaEditField,   &BlackEditField, &CyanText,     &YellowText,
             &MagentaText,     &BlackText,          &RedText,        &GreenText,    &BlueText,
             &PercentText1,    &PercentText2,       &PercentText3,   &PercentText4, &SpotColorPopupMenu,
             &ColorNameField,  &ColorNameStaticText})
        c->setEnabled(on);
}

void SetCMYKWindow::SetSliders() {
    fw::guard("SetCMYKWindow", "SetSliders", [this] {
        if (!validRow(ColorListRow)) ColorListRow = 0;
        const int64_t row = ColorListRow;
        const std::string kind = CMYKArray.at(row, 0);
        if (kind == "2") {
            const double r = cell(row, 6), g = cell(row, 7), b = cell(row, 8);
            CyanSlider.setValue(cv::channelToPercent(r));
            MagentaSlider.setValue(cv::channelToPercent(g));
            YellowSlider.setValue(cv::channelToPercent(b));
            ChangeBlock = 1;
            SpotColorPopupMenu.setListIndex(1);
            ChangeBlock = 0;
            MyRed = double(cv::wholePart(std::clamp(r, 0.0, 255.0)));
            MyGreen = double(cv::wholePart(std::clamp(g, 0.0, 255.0)));
            MyBlue = double(cv::wholePart(std::clamp(b, 0.0, 255.0)));
            BarRGBColor = fw::Color(int(MyRed), int(MyGreen), int(MyBlue));
            showKind(true);
        } else {
            showKind(false);
            const double c = cell(row, 1), m = cell(row, 2), y = cell(row, 3), k = cell(row, 4);
            CyanSlider.setValue(cv::fractionToPercent(c));
            MagentaSlider.setValue(cv::fractionToPercent(m));
            YellowSlider.setValue(cv::fractionToPercent(y));
            BlackSlider.setValue(cv::fractionToPercent(k));
            MyCyan = cv::folded(c, k);
            MyMagenta = cv::folded(m, k);
            MyYellow = cv::folded(y, k);
            BarCMYColor = cv::cmyColor(MyCyan, MyMagenta, MyYellow);
            ChangeBlock = 1;
            SpotColorPopupMenu.setListIndex(0);
            ChangeBlock = 0;
        }
        // A slider that keeps its value runs no handler: the fields are written
        // here so they never show another colour's numbers.
        CyanEditField.setText(fw::StrInteger(CyanSlider.value()));
        MagentaEditField.setText(fw::StrInteger(MagentaSlider.value()));
        YellowEditField.setText(fw::StrInteger(YellowSlider.value()));
        BlackEditField.setText(fw::StrInteger(BlackSlider.value()));
        NewCanvasPaint();
        OldCanvasPaint();
        setEditingEnabled(kind != "0" && kind != "1");
        CyanSlider.Refresh();
        YellowSlider.Refresh();
        MagentaSlider.Refresh();
        BlackSlider.Refresh();
    });
}

void SetCMYKWindow::UpdateSelectedColor() {
    fw::guard("SetCMYKWindow", "UpdateSelectedColor", [this] {
        const int64_t row = ColorListRow;
        if (!validRow(row)) return;
        if (SpotColorPopupMenu.listIndex() == 0) {
            CMYKArray.at(row, 1) = cv::percentFractionText(CyanSlider.value());
            CMYKArray.at(row, 2) = cv::percentFractionText(MagentaSlider.value());
            CMYKArray.at(row, 3) = cv::percentFractionText(YellowSlider.value());
            CMYKArray.at(row, 4) = cv::percentFractionText(BlackSlider.value());
        } else {
            const auto twin = cv::rgbPercentTwin(CyanSlider.value(), MagentaSlider.value(), YellowSlider.value());
            CMYKArray.at(row, 1) = cv::percentFractionText(twin.c);
            CMYKArray.at(row, 2) = cv::percentFractionText(twin.m);
            CMYKArray.at(row, 3) = cv::percentFractionText(twin.y);
            CMYKArray.at(row, 4) = cv::percentFractionText(twin.k);
            CMYKArray.at(row, 6) = cv::numberText(cv::percentToChannel(CyanSlider.value()));
            CMYKArray.at(row, 7) = cv::numberText(cv::percentToChannel(MagentaSlider.value()));
            CMYKArray.at(row, 8) = cv::numberText(cv::percentToChannel(YellowSlider.value()));
        }
        ColorListBox.Refresh();
        if (WindowThree::exists()) Window3().ColorTabListBox.Refresh();
    });
}

void SetCMYKWindow::UpdateSlidersAndMyColorBox() {
    fw::guard("SetCMYKWindow", "UpdateSlidersAndMyColorBox", [this] {
        CyanEditField.setText(fw::StrInteger(CyanSlider.value()));
        YellowEditField.setText(fw::StrInteger(YellowSlider.value()));
        MagentaEditField.setText(fw::StrInteger(MagentaSlider.value()));
        BlackEditField.setText(fw::StrInteger(BlackSlider.value()));
        if (SpotColorPopupMenu.listIndex() != 0) {
            BarRGBColor = fw::Color(cv::percentToWholeChannel(CyanSlider.value()),
                                    cv::percentToWholeChannel(MagentaSlider.value()),
                                    cv::percentToWholeChannel(YellowSlider.value()));
            return;
        }
        const double k = double(BlackSlider.value()) / 100.0;
        MyCyan = cv::folded(double(CyanSlider.value()) / 100.0, k);
        MyYellow = cv::folded(double(YellowSlider.value()) / 100.0, k);
        MyMagenta = cv::folded(double(MagentaSlider.value()) / 100.0, k);
        BarCMYColor = cv::cmyColor(MyCyan, MyMagenta, MyYellow);
    });
}

void SetCMYKWindow::NewCanvasPaint() {
    NewColorCanvas.Refresh();
    if (ColorListRow == madeRow_) OldColorCanvas.Refresh();
}

void SetCMYKWindow::OldCanvasPaint() { OldColorCanvas.Refresh(); }

// ---- sliders and value fields -----------------------------------------------------------------

fw::TextField& SetCMYKWindow::fieldOf(fw::Slider& s) {
    if (&s == &CyanSlider) return CyanEditField;
    if (&s == &MagentaSlider) return MagentaEditField;
    if (&s == &YellowSlider) return YellowEditField;
    return BlackEditField;
}

fw::Slider& SetCMYKWindow::sliderOf(fw::TextField& f) {
    if (&f == &CyanEditField) return CyanSlider;
    if (&f == &MagentaEditField) return MagentaSlider;
    if (&f == &YellowEditField) return YellowSlider;
    return BlackSlider;
}

bool& SetCMYKWindow::flagOf(fw::TextField& f) {
    if (&f == &CyanEditField) return CyanEditFieldGotFocus;
    if (&f == &MagentaEditField) return MagentaEditFieldGotFocus;
    if (&f == &YellowEditField) return YellowEditFieldGotFocus;
    return BlackEditFieldGotFocus;
}

bool SetCMYKWindow::Slider_MouseDown(fw::Slider& s, int x, int y) {
    (void)x;
    (void)y;
    return fw::guard<bool>(where(s.name()), "MouseDown", [&] {
        pressed_ = &s;
        pressValue_ = s.value();
        s.Refresh();
        return true;
    }, false);
}

void SetCMYKWindow::Slider_MouseDrag(fw::Slider& s, int x, int y) {
    (void)y;
    fw::guard(where(s.name()), "MouseDrag", [&] {
        // One step per 1.25 points of the 126-point track.
        s.setValue(std::clamp<int64_t>(cv::nearest(double(x) * 4.0 / 5.0), 0, 100));
    });
}

void SetCMYKWindow::Slider_MouseUp(fw::Slider& s, int x, int y) {
    (void)x;
    (void)y;
    fw::guard(where(s.name()), "MouseUp", [&] {
        // A bare click moved nothing and writes nothing: in RGB kind a write
        // would replace the colour's own black with the computed one.
        const bool moved = pressed_ != &s || s.value() != pressValue_;
        pressed_ = nullptr;
        pressValue_ = -1;
        if (moved) UpdateSelectedColor();
    });
}

void SetCMYKWindow::SliderChanged(int row) {
    fw::Slider& s = row == 1 ? CyanSlider : row == 2 ? MagentaSlider : YellowSlider;
    fw::guard(where(s.name()), "ValueChanged", [&] {
        const int64_t v = s.value();
        fieldOf(s).setText(fw::StrInteger(v));
        if (SpotColorPopupMenu.listIndex() == 1) {
            (row == 1 ? MyRed : row == 2 ? MyGreen : MyBlue) = cv::percentToChannel(v);
            BarRGBColor = fw::Color(int(cv::wholePart(MyRed)), int(cv::wholePart(MyGreen)), int(cv::wholePart(MyBlue)));
        } else {
            (row == 1   ? MyCyan
             : row == 2 ? MyMagenta
                        : MyYellow) = cv::folded(double(v) / 100.0, double(BlackSlider.value()) / 100.0);
            BarCMYColor = cv::cmyColor(MyCyan, MyMagenta, MyYellow);
        }
        NewCanvasPaint();
    });
}

void SetCMYKWindow::CyanSlider_ValueChanged() { SliderChanged(1); }
void SetCMYKWindow::MagentaSlider_ValueChanged() { SliderChanged(2); }
void SetCMYKWindow::YellowSlider_ValueChanged() { SliderChanged(3); }

void SetCMYKWindow::BlackSlider_ValueChanged() {
    fw::guard(where("BlackSlider"), "ValueChanged", [this] {
        BlackEditField.setText(fw::StrInteger(BlackSlider.value()));
        const double k = double(BlackSlider.value()) / 100.0;
        MyCyan = cv::folded(double(CyanSlider.value()) / 100.0, k);
        MyMagenta = cv::folded(double(MagentaSlider.value()) / 100.0, k);
        MyYellow = cv::folded(double(YellowSlider.value()) / 100.0, k);
        BarCMYColor = cv::cmyColor(MyCyan, MyMagenta, MyYellow);
        NewCanvasPaint();
    });
}

void SetCMYKWindow::EditField_GotFocus(fw::TextField& f) {
    fw::guard(where(f.name()), "GotFocus", [&] { flagOf(f) = true; });
}

bool SetCMYKWindow::EditField_KeyDown(fw::TextField& f, int key) {
    return fw::guard<bool>(where(f.name()), "KeyDown", [&] {
        if (key == fw::keys::Backspace || key == fw::keys::Tab) return false;
        if (key >= fw::keys::Left && key <= fw::keys::Down) return false;
        if (key >= '0' && key <= '9') return false;
        return true;
    }, false);
}

void SetCMYKWindow::EditField_LostFocus(fw::TextField& f) {
    fw::guard(where(f.name()), "LostFocus", [&] {
        const double n = cv::readNumber(f.text());
        sliderOf(f).setValue(std::clamp<int64_t>(cv::wholePart(std::clamp(n, -1.0, 1000.0)), 0, 100));
        UpdateSelectedColor();
        flagOf(f) = false;
    });
}

void SetCMYKWindow::ColorNameField_GotFocus() {
    fw::guard(where("ColorNameField"), "GotFocus", [] { ColorNameFieldGotFocus = true; });
}

void SetCMYKWindow::ColorNameField_LostFocus() {
    fw::guard(where("ColorNameField"), "LostFocus", [] {
        OldRow = ColorListRow;
        myColMatchCheck();
    });
}

// ---- swatches ----------------------------------------------------------------------------------

void SetCMYKWindow::NewColorCanvas_Paint(fw::Graphics& g) {
    fw::guard(where("NewColorCanvas"), "Paint", [&] {
        g.ForeColor = SpotColorPopupMenu.listIndex() == 0 ? BarCMYColor : BarRGBColor;
        g.FillRect(0, 0, double(g.Width()), double(g.Height()));
    });
}

void SetCMYKWindow::OldColorCanvas_Paint(fw::Graphics& g) {
    fw::guard(where("OldColorCanvas"), "Paint", [&] {
        if (ColorListRow == madeRow_) {
            NewColorCanvas_Paint(g);
            return;
        }
        const bool rgb = validRow(ColorListRow) && CMYKArray.at(ColorListRow, 0) == "2";
        g.ForeColor = rgb ? OldBarRGBColor : OldBarCMYColor;
        g.FillRect(0, 0, double(g.Width()), double(g.Height()));
    });
}

// ---- the list ----------------------------------------------------------------------------------

fw::PicturePtr SetCMYKWindow::KindPicture(const std::string& kind) {
    if (fw::eq(kind, "0")) return res::_x_locked::locked();
    if (fw::eq(kind, "1")) return res::_x_NoWrite::NoWrite();
    if (fw::eq(kind, "2")) return res::_x_rgbpict::rgbpict();
    return res::_x_cmykpict::cmykpict();
}

bool SetCMYKWindow::PaintColourCell(fw::Graphics& g, int64_t row, int column, int64_t rowCount) {
    if (row < 0 || row >= rowCount || !validRow(row)) return true;
    if (column % 2 == 0) return true;
    const double w = double(g.Width()) - 9.0, h = double(g.Height()) - 2.0;
    if (w <= 0 || h <= 0) return true;
    const bool rgb = CMYKArray.at(row, 0) == "2";
    g.ForeColor = rgb ? myRGBScreenColor(row) : myCMYKScreenColor(row);
    g.FillRect(1, 1, w, h);
    const fw::Color grey = cv::cmyColor(0.7, 0.7, 0.7);
    g.ForeColor = grey;
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.DrawRect(1, 1, w, h);
    if (row == 2 && !rgb) {
        g.DrawLine(1, 1, w, h);
        g.DrawLine(1, h, w, 1);
    }
    return true;
}

bool SetCMYKWindow::ColorListBox_CellClick(int64_t row, int column, int x, int y) {
    (void)column;
    (void)x;
    (void)y;
    return fw::guard<bool>(where("ColorListBox"), "CellClick", [&] {
        if (row < 0 || row >= ColorListBox.rowCount() || !validRow(row)) return false;
        ColorListRow = row;
        ColorNameField.setEnabled(true);
        ColorNameStaticText.setEnabled(true);
        ColorNameField.setText(CMYKArray.at(row, 5));
        SetOldCanvasColor();
        SetSliders();
        return false;
    }, false);
}

bool SetCMYKWindow::ColorListBox_CellBackgroundPaint(fw::Graphics& g, int64_t row, int column) {
    return fw::guard<bool>(where("ColorListBox"), "CellBackgroundPaint",
                           [&] { return PaintColourCell(g, row, column, ColorListBox.rowCount()); }, false);
}

void SetCMYKWindow::NewColorPushButton_Action() {
    fw::guard(where("NewColorPushButton"), "Action", [this] {
        myColMatchCheck();
        if (FoundMatch) return;
        const int64_t row = std::max<int64_t>(CMYKArray.Ubound1(), 5) + 1;
        CMYKArray.RedimPreserve(row, 8);
        ColorNameField.setText("New Color");
        ColorNameField.setSelStart(0);
        ColorNameField.setSelLength(9);
        ColorListBox.addRow("New Color");
        ColorListBox.setScrollPosition(ColorListBox.rowCount() - 1);
        if (WindowThree::exists()) Window3().ColorTabListBox.addRow("New Color");
        const bool rgb = SpotColorPopupMenu.listIndex() == 1;
        const char* values[9] = {
            rgb ? "2" : "3",  "0", "0", "0", rgb ? "1" : "0", "", rgb ? "0" : "255", rgb ? "0" : "255",
            rgb ? "0" : "255"};
        for (int c = 0; c <= 8; ++c) CMYKArray.at(row, c) = values[c];
        CMYKArray.at(row, 5) = ColorNameField.text();
        ColorListBox.setRowPicture(ColorListBox.rowCount() - 1, KindPicture(CMYKArray.at(row, 0)));
        ColorListBox.setListIndex(ColorListBox.rowCount() - 1);
        ColorListRow = row;
        madeRow_ = row;
        SetOldCanvasColor();
        SetSliders();
        ColorListBox.Refresh();
        if (WindowThree::exists()) Window3().ColorTabListBox.Refresh();
        ColorNameField.SetFocus();
        ColorNameField.setSelStart(0);
        ColorNameField.setSelLength(fw::Len(ColorNameField.text()));
    });
}

void SetCMYKWindow::RemovePushButton_Action() {
    fw::guard(where("RemovePushButton"), "Action", [this] {
        if (ColorListRow < 6) {
            BIColorCaution& c = BIColorCaution::instance();
            c.setLeft(left() + 1);
            c.setTop(top() + 30);
            c.ShowModal();
            return;
        }
        ColorCautionSheet& c = ColorCautionSheet::instance();
        c.setLeft(left() + 1);
        c.setTop(top() + 30);
        RemovingCol = true;
        c.ShowModalWithin(*this);
    });
}

void SetCMYKWindow::DeleteColor() {
    fw::guard("SetCMYKWindow", "DeleteColor", [this] {
        const int64_t d = ColorListRow;
        const int64_t n = CMYKArray.Ubound1();
        // The removal is over whatever comes of it: duplicate names are refused again.
        RemovingCol = false;
        if (d <= 5 || d > n) return;
        const bool wasBackground = d == CurrentBGColorRow, wasBar = d == CurrentBarColorRow;
        auto dropRow = [d](state::Array2D<std::string>& t) {
            const int64_t last = t.Ubound1();
            if (d > last) return;
            for (int64_t a = d; a < last; ++a)
                for (int64_t c = 0; c <= 8 && c <= t.Ubound2(); ++c) t.at(a, c) = t.at(a + 1, c);
            t.RedimPreserve(last - 1, t.Ubound2());
        };
        dropRow(CMYKArray);
        // The removal stands (the user was told it cannot be undone): Cancel puts
        // back what was there at opening less this colour.
        if (d <= UpBo && OldCMYKArray.Ubound1() >= d) {
            dropRow(OldCMYKArray);
            UpBo -= 1;
            if (oldColorListRow == d)
                oldColorListRow = d - 1;
            else if (oldColorListRow > d)
                oldColorListRow -= 1;
        }
        removedSinceOpening_ = true;
        if (d < ColorListBox.rowCount()) ColorListBox.removeRow(d);
        if (WindowThree::exists() && d < Window3().ColorTabListBox.rowCount()) Window3().ColorTabListBox.removeRow(d);
        ColorListRow = d - 1;
        if (CurrentBarColorRow > d) CurrentBarColorRow -= 1;
        if (CurrentBGColorRow > d) CurrentBGColorRow -= 1;
        if (wasBar) ColorListRow = CurrentBarColorRow = 0;
        if (wasBackground) ColorListRow = CurrentBGColorRow = 1;
        if (ColorListRow < ColorListBox.rowCount()) ColorListBox.setListIndex(ColorListRow);
        SetOldCanvasColor();
        SetSliders();
        ColorNameField.setText(CMYKArray.at(ColorListRow, 5));
    });
}

// ---- the kind switch ---------------------------------------------------------------------------

int64_t SetCMYKWindow::selectedRow() const {
    const int64_t r = ColorListBox.listIndex();
    return validRow(r) ? r : -1;
}

void SetCMYKWindow::RGBtoCMYtoCMYK() {
    fw::guard("SetCMYKWindow", "RGBtoCMYtoCMYK", [this] {
        const int64_t row = selectedRow();
        if (row < 0) return;
        const auto p =
            cv::rgbPercentToCMYK(CyanSlider.value(), MagentaSlider.value(), YellowSlider.value(), cell(row, 4));
        CyanSlider.setValue(p.c);
        MagentaSlider.setValue(p.m);
        YellowSlider.setValue(p.y);
        BlackSlider.setValue(p.k);
        const double k = double(p.k) / 100.0;
        BarCMYColor = cv::cmyColor(cv::folded(double(p.c) / 100.0, k), cv::folded(double(p.m) / 100.0, k),
                                   cv::folded(double(p.y) / 100.0, k));
        NewCanvasPaint();
    });
}

void SetCMYKWindow::SpotColorPopupMenu_Change() {
    fw::guard(where("SpotColorPopupMenu"), "Change", [this] {
        if (ChangeBlock != 0) return;
        // The row to convert is the list's selection; with none there is nothing to convert.
        const int64_t row = selectedRow();
        if (row < 0) return;
        // Built-in and imported colours keep their kind, whoever sets the pop-up.
        const std::string kind = CMYKArray.at(row, 0);
        if (kind == "0" || kind == "1") {
            ChangeBlock = 1;
            SpotColorPopupMenu.setListIndex(0);
            ChangeBlock = 0;
            return;
        }
        if (SpotColorPopupMenu.listIndex() == 1) {
            ColorListBox.setRowPicture(row, res::_x_rgbpict::rgbpict());
            const double c = cell(row, 1), m = cell(row, 2), y = cell(row, 3), k = cell(row, 4);
            BarCMYColor = cv::cmykScreenColor(c, m, y, k);
            const auto ch = cv::cmykToChannels(c, m, y, k);
            BarRGBColor = fw::Color(ch.r, ch.g, ch.b);
            CMYKArray.at(row, 6) = fw::StrInteger(ch.r);
            CMYKArray.at(row, 7) = fw::StrInteger(ch.g);
            CMYKArray.at(row, 8) = fw::StrInteger(ch.b);
            CMYKArray.at(row, 0) = "2";
            CyanSlider.setValue(cv::channelToNearestPercent(ch.r));
            MagentaSlider.setValue(cv::channelToNearestPercent(ch.g));
            YellowSlider.setValue(cv::channelToNearestPercent(ch.b));
            showKind(true);
            NewCanvasPaint();
        } else if (SpotColorPopupMenu.listIndex() == 0) {
            RGBtoCMYtoCMYK();
            CMYKArray.at(row, 0) = "3";
            showKind(false);
            ColorListBox.setRowPicture(row, res::_x_cmykpict::cmykpict());
        }
    });
}

// ---- the window --------------------------------------------------------------------------------

void SetCMYKWindow::AddMenuHandlers() {
    MenuHandlers["EditSelectAll"] = [this](int) { return _EditSelectAll_Action(); };
}

void SetCMYKWindow::Event_Open() {
    SpotColorPopupMenu.setTop(163);
    CMYKCancelButton.setLeft(121);
    CMYKOKButton.setLeft(210);
    if (ColorListBox.rowCount() == 6 && !SettingsModule::theSDoB_b) {
        std::vector<std::string> names;
        for (int64_t i = 6; i <= CMYKArray.Ubound1(); ++i) names.push_back(CMYKArray.at(i, 5));
        if (!names.empty()) ColorListBox.addRows(names);
    }
}

void SetCMYKWindow::Event_Activate() {
    fw::guard("SetCMYKWindow", "Activate", [this] {
        SelectedQuery = ColorListBox.rowCount();
        if (validRow(ColorListRow) && ColorListRow < SelectedQuery) ColorListBox.setListIndex(ColorListRow);
        for (int64_t i = 0; i < SelectedQuery && validRow(i); ++i)
            ColorListBox.setRowPicture(i, KindPicture(CMYKArray.at(i, 0)));
        UpdateSlidersAndMyColorBox();
    });
}

bool SetCMYKWindow::Event_CancelClose(bool appQuitting) {
    if (appQuitting || !visible()) return false;
    // The close box is Cancel: the table as it was, the palettes back on screen;
    // the window stays for the next opening.
    CMYKCancelButton_Action();
    return true;
}

void SetCMYKWindow::Event_Close() {}

void SetCMYKWindow::Event_EnableMenuItems() {
    fw::guard("SetCMYKWindow", "myEnableMenuItems", [] {
        if (fw::MenuItem* item = fw::app().menuBar.find("EditSelectAll")) item->setEnabled(true);
    });
}

bool SetCMYKWindow::SelectAllFocused() {
    if (!exists()) return false;
    SetCMYKWindow& w = instance();
    bool any = false;
    auto whole = [&any](fw::TextField& f) {
        f.setSelStart(0);
        f.setSelLength(fw::Len(f.text()));
        any = true;
    };
    if (BlackEditFieldGotFocus) whole(w.BlackEditField);
    if (YellowEditFieldGotFocus) whole(w.YellowEditField);
    if (CyanEditFieldGotFocus) whole(w.CyanEditField);
    if (MagentaEditFieldGotFocus) whole(w.MagentaEditField);
    if (ColorNameFieldGotFocus) whole(w.ColorNameField);
    return any;
}

bool SetCMYKWindow::_EditSelectAll_Action() {
    return fw::guard<bool>("SetCMYKWindow", "EditSelectAll", [] {
        // The application's Select All serves the other windows' fields after this.
        SelectAllFocused();
        return false;
    }, false);
}

void SetCMYKWindow::showPalettesAgain() {
    APP::myShowToolWindows();
    // The user goes on where they were (the Edit button), with its focus shown,
    // not in the palette shown again last; again once this window has gone from
    // the screen, since a window manager hands the keys on as it goes.
    const fw::KeysPlace from = std::exchange(openedFrom, {});
    fw::settleKeysAt(from);
}

void SetCMYKWindow::CMYKOKButton_Action() {
    fw::guard(where("CMYKOKButton"), "Action", [this] {
        myColMatchCheck();
        if (FoundMatch) return;
        // Only a table that changed makes the document changed.
        if (!(CMYKArray == OldCMYKArray)) HasSavedFile = false;
        removedSinceOpening_ = false;
        Hide();
        showPalettesAgain();
        if (WindowThree::exists()) {
            Window3().ColorTabListBox.setScrollPosition(0);
            Window3().ColorTabListBox.Refresh();
        }
        RestoreColors();
        redrawSymbol();
    });
}

void SetCMYKWindow::redrawSymbol() {
    if (!CodeWindow::exists()) return;
    CodeWindow& cw = CodeWindow::instance();
    cw.IsItOKToEnableDrawButton();
    if (drawsAtOnce()) {
        ui::RedrawSymbol();
    } else if (cw.DrawButton.enabled()) {
        if (WindowThree::exists()) Window3().ETStringMaker("");
        ui::RedrawSymbol();
    }
}

void SetCMYKWindow::CMYKCancelButton_Action() {
    fw::guard(where("CMYKCancelButton"), "Action", [this] {
        CancellingColors = true;
        Hide();
        // The colours added since opening leave both lists ...
        while (ColorListBox.rowCount() - 1 > UpBo && ColorListBox.rowCount() > 6)
            ColorListBox.removeRow(ColorListBox.rowCount() - 1);
        if (WindowThree::exists()) {
            fw::ListBox& l3 = Window3().ColorTabListBox;
            while (l3.rowCount() - 1 > UpBo && l3.rowCount() > 6) l3.removeRow(l3.rowCount() - 1);
        }
        // ... and the table is the copy taken at opening, names and values
        // included (less the colours removed meanwhile, which stay removed).
        if (OldCMYKArray.Ubound1() == UpBo)
            CMYKArray = OldCMYKArray;
        else if (CMYKArray.Ubound1() > UpBo && UpBo >= 5)
            CMYKArray.RedimPreserve(UpBo, 8);
        for (int64_t i = 0; i <= CMYKArray.Ubound1(); ++i) {
            if (i < ColorListBox.rowCount()) ColorListBox.setCell(i, 0, CMYKArray.at(i, 5));
            if (WindowThree::exists() && i < Window3().ColorTabListBox.rowCount())
                Window3().ColorTabListBox.setCell(i, 0, CMYKArray.at(i, 5));
        }
        ColorListRow = validRow(oldColorListRow) ? oldColorListRow : 0;
        // The bar and background colours always name a colour of the table.
        if (!validRow(CurrentBarColorRow)) CurrentBarColorRow = 0;
        if (!validRow(CurrentBGColorRow)) CurrentBGColorRow = 1;

        showPalettesAgain();
        if (removedSinceOpening_) {
            // A removal is a change of the document, and may have moved the bar
            // or background colour back to Black or White.
            removedSinceOpening_ = false;
            HasSavedFile = false;
            RestoreColors();
            redrawSymbol();
        }
    });
}
