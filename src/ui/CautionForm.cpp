// The common caution form.
#include "ui/CautionForm.h"

#include "resources/Pictures.h"

namespace ui {

void cautionFrame(fw::Window& w, int width, int height) {
    w.setTitle("");
    w.setWidth(width);
    w.setHeight(height);
    w.resizable = false;
    w.hasCloseBox = false;
    w.hasMinimizeBox = false;
    w.hasMaximizeBox = false;
    w.visibleAtOpen = false;
}

void layoutCaution(fw::Window& w, fw::Canvas& icon, fw::StaticText& bold, fw::StaticText& small,
                   const std::string& line1, const std::string& line2) {
    cautionFrame(w, 400, 129);
    // A caution may always be closed from its frame; none refuses.
    w.hasCloseBox = true;
    icon.setBounds(24, 15, 64, 64);
    showCautionIcon(icon);
    bold.setBounds(104, 15, 272, 30);
    bold.setBold(true);
    bold.setTextSize(12);
    bold.multiline = true;
    bold.setText(line1);
    small.setBounds(104, 53, 272, 26);
    small.setTextSize(10);
    small.multiline = true;
    small.setText(line2);
}

void showCautionIcon(fw::Canvas& icon) { icon.setBackdrop(res::_x_VRX41::VRX41()); }

void cautionButton(fw::PushButton& b, int left, int width, const std::string& caption, bool isDefault, bool isCancel) {
    b.setBounds(left, 89, width, 20);
    b.setCaption(caption);
    b.setTextSize(12);
    b.setDefault(isDefault);
    b.setCancel(isCancel);
}

}  // namespace ui
