// The Colors window's form: 300 by 340 points, movable modal, a close box only.
// The list with New, Remove and Import... at its left; the name line; the framed
// colour area with the kind pop-up, four value rows and the two swatches; Cancel
// and OK below. The framework holds the events back while the form is built.
#include "ui/SetCMYKWindow.h"

#include <initializer_list>

namespace {

void label(fw::StaticText& t, int left, int top, int width, const std::string& text, int align, bool visible = true) {
    t.setBounds(left, top, width, 20);
    t.setTextSize(10);
    t.setText(text);
    t.setAlignment(align);
    t.setVisible(visible);
}

}  // namespace

SetCMYKWindow::SetCMYKWindow() : fw::Window("SetCMYKWindow", fw::WindowKind::MovableModal) {
    Layout();
    CreateControls();
    AddMenuHandlers();
}

void SetCMYKWindow::Layout() {
    setTitle("Colors");
    setWidth(300);
    setHeight(340);
    resizable = false;
    hasCloseBox = true;
    hasMinimizeBox = false;
    hasMaximizeBox = false;
    // Made at start-up when the prefs add colours to its list; shown only by the
    // text palette's Edit button.
    visibleAtOpen = false;
}

void SetCMYKWindow::CreateControls() {
    auto slider = [this](fw::Slider& s, int top) {
        s.setBounds(68, top, 126, 21);
        s.setMinimum(0);
        s.setMaximum(100);
        s.setValue(50);
        s.lineStep = 1;
        s.pageStep = 20;
        s.liveScroll = true;
        s.setHelpTag("Increase/decrease color value");
        s.SliderDown = [this, &s](int x, int y) { return Slider_MouseDown(s, x, y); };
        s.MouseDrag = [this, &s](int x, int y) { Slider_MouseDrag(s, x, y); };
        s.MouseUp = [this, &s](int x, int y) { Slider_MouseUp(s, x, y); };
    };
    auto valueField = [this](fw::TextField& f, int top) {
        f.setBounds(203, top, 28, 20);
        f.setTextSize(10);
        f.GotFocus = [this, &f] { EditField_GotFocus(f); };
        f.LostFocus = [this, &f] { EditField_LostFocus(f); };
        f.KeyDown = [this, &f](int key) { return EditField_KeyDown(f, key); };
    };

    slider(YellowSlider, 247);
    YellowSlider.ValueChanged = [this] { YellowSlider_ValueChanged(); };

    ColorNameField.setBounds(92, 131, 188, 19);
    ColorNameField.setTextSize(10);
    ColorNameField.setHelpTag("Name of the selected color");
    ColorNameField.GotFocus = [this] { ColorNameField_GotFocus(); };
    ColorNameField.LostFocus = [this] { ColorNameField_LostFocus(); };

    valueField(CyanEditField, 193);
    valueField(MagentaEditField, 218);
    valueField(YellowEditField, 243);
    valueField(BlackEditField, 268);

    slider(MagentaSlider, 222);
    MagentaSlider.ValueChanged = [this] { MagentaSlider_ValueChanged(); };
    slider(CyanSlider, 197);
    CyanSlider.ValueChanged = [this] { CyanSlider_ValueChanged(); };

    label(RedText, 34, 194, 31, "Red", 3, false);
    label(BlueText, 25, 244, 38, "Blue", 3, false);
    label(CyanText, 21, 194, 45, "Cyan", 3);
    label(GreenText, 21, 219, 45, "Green", 3, false);
    label(YellowText, 21, 244, 45, "Yellow", 3);
    label(BlackText, 21, 269, 45, "Black", 3);

    CMYKOKButton.setBounds(210, 309, 69, 20);
    CMYKOKButton.setCaption("OK");
    CMYKOKButton.setDefault(true);
    CMYKOKButton.Action = [this] { CMYKOKButton_Action(); };
    CMYKCancelButton.setBounds(121, 309, 69, 20);
    CMYKCancelButton.setCaption("Cancel");
    CMYKCancelButton.setCancel(true);
    CMYKCancelButton.Action = [this] { CMYKCancelButton_Action(); };

    NewColorCanvas.setBounds(249, 193, 30, 48);
    NewColorCanvas.Paint = [this](fw::Graphics& g) { NewColorCanvas_Paint(g); };

    label(PercentText1, 235, 192, 11, "%", 1);
    label(PercentText2, 235, 217, 11, "%", 1);
    label(PercentText3, 236, 242, 11, "%", 1);
    label(PercentText4, 236, 267, 11, "%", 1);

    ImportPushButton.setBounds(12, 96, 64, 20);
    ImportPushButton.setCaption("Import...");
    ImportPushButton.setHelpTag("Import a color from an external EPS file");
    ImportPushButton.Action = [this] { ImportPushButton_Action(); };

    ColorListBox.setBounds(92, 18, 188, 106);
    ColorListBox.setColumnCount(2);
    ColorListBox.setHelpTag("List of available colors");
    for (const char* row : {"Black", "White", "None", "Cyan", "Magenta", "Yellow"}) ColorListBox.addRow(row);
    ColorListBox.CellClick = [this](int64_t row, int column, int x, int y) {
        return ColorListBox_CellClick(row, column, x, y);
    };
    ColorListBox.CellBackgroundPaint = [this](fw::Graphics& g, int64_t row, int column) {
        return ColorListBox_CellBackgroundPaint(g, row, column);
    };

    NewColorPushButton.setBounds(12, 23, 64, 20);
    NewColorPushButton.setCaption("New");
    NewColorPushButton.setHelpTag("Create a new color");
    NewColorPushButton.Action = [this] { NewColorPushButton_Action(); };
    RemovePushButton.setBounds(12, 52, 64, 20);
    RemovePushButton.setCaption("Remove");
    RemovePushButton.setHelpTag("Remove the selected color");
    RemovePushButton.Action = [this] { RemovePushButton_Action(); };

    label(ColorNameStaticText, 25, 132, 57, "Name", 3);

    SpotColorPopupMenu.setBounds(21, 170, 62, 15);
    SpotColorPopupMenu.setTextSize(10);
    SpotColorPopupMenu.setHelpTag("Select CMYK or RGB color system");
    SpotColorPopupMenu.setAccessibleName("Color system");  // the title of its group, which no label gives
    SpotColorPopupMenu.addRow("CMYK");
    SpotColorPopupMenu.addRow("RGB");
    SpotColorPopupMenu.setListIndex(0);
    SpotColorPopupMenu.Change = [this] { SpotColorPopupMenu_Change(); };

    slider(BlackSlider, 272);
    BlackSlider.ValueChanged = [this] { BlackSlider_ValueChanged(); };

    OldColorCanvas.setBounds(249, 240, 30, 48);
    OldColorCanvas.Paint = [this](fw::Graphics& g) { OldColorCanvas_Paint(g); };

    label(MagentaText, 20, 219, 47, "Magenta", 3);

    GroupBox1.setBounds(11, 157, 278, 145);
    GroupBox1.setTextSize(12);
}
