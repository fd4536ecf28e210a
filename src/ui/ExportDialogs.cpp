// The JPEG and TIFF export settings dialogs.
#include "ui/ExportDialogs.h"

#include <cmath>
#include <string>

#include "document/PrefsWriter.h"
#include "framework/core.h"
#include "framework/text.h"
#include "document/SaveDocument.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "ui/Redraw.h"

namespace {

void dialogFrame(fw::Window& w, const std::string& title) {
    w.setTitle(title);
    w.setWidth(280);
    w.setHeight(150);
    w.resizable = false;
    w.hasCloseBox = true;
    w.hasMinimizeBox = false;
    w.hasMaximizeBox = false;
    w.visibleAtOpen = false;
}

void resolutionRow(fw::StaticText& label, fw::TextField& field, fw::StaticText& dpi) {
    label.setBounds(20, 14, 80, 20);
    label.setText("Resolution:");
    label.setAlignment(3);
    field.setBounds(112, 14, 50, 22);
    // Digits only, at most five: no sign, no fraction.
    field.setMask("#####");
    field.setText("600");
    field.setAcceptFocus(true);
    dpi.setBounds(174, 14, 30, 20);
    dpi.setText("dpi");
}

void warningLabel(fw::StaticText& warning, fw::Color colour) {
    warning.setBounds(20, 33, 80, 12);
    warning.setText("minimum 300dpi");
    warning.setTextSize(9);
    warning.setTextColor(colour);
    warning.setAlignment(3);
    warning.setVisible(false);
}

void buttons(fw::PushButton& ok, fw::PushButton& cancel) {
    ok.setBounds(191, 110, 69, 20);
    ok.setCaption("OK");
    ok.setDefault(true);
    cancel.setBounds(110, 110, 69, 20);
    cancel.setCaption("Cancel");
    cancel.setCancel(true);
}

// The field's text as a resolution: its leading number, the fraction cut off;
// empty reads as 0.
int64_t fieldResolution(const fw::TextField& field) { return int64_t(std::trunc(fw::Val(field.text()))); }

// Below the floor: the warning shows, the field gets the floor, and the dialog
// stays open. True when the resolution may be used.
bool checkFloor(int64_t& resolution, fw::StaticText& warning, fw::TextField& field) {
    if (resolution < TIFFModule::theRESOLUTIONfloor) {
        warning.setVisible(true);
        resolution = TIFFModule::theRESOLUTIONfloor;
        field.setText(fw::StrInteger(TIFFModule::theRESOLUTIONfloor));
        return false;
    }
    warning.setVisible(false);
    return true;
}

void withdrawExport() {
    EPSModule::thePDF = false;
    EPSModule::theJPEG = false;
    EPSModule::theTIFF = false;
}

// The export of the symbol the windows' last drawing drew, and the prefs. A
// drawing under way (one a batch record lets events through in, too) is let
// finish first: the export then writes what it drew.
void exportOnceDrawn(EPSModule::ExportKind kind, const char* routine) {
    auto exportNow = [kind, routine] {
        EPSModule::myEPSsave(1, kind);
        APP::SavePrefs("Prefs", "", "App", routine);
    };
    if (!ui::AfterRunningPass(exportNow)) exportNow();
}

}  // namespace

// ---------------------------------------------------------------- JPEG

jpegWindow::jpegWindow() : fw::Window("jpegWindow", fw::WindowKind::MovableModal) {
    dialogFrame(*this, "JPEG Export Settings");
    resolutionRow(StaticText1, resolutionField, StaticText2);
    Separator1.setBounds(0, 46, 280, 4);
    StaticText3.setBounds(20, 62, 80, 20);
    StaticText3.setText("Quality:");
    StaticText3.setAlignment(3);
    qualitySlider.setBounds(112, 62, 118, 20);
    qualitySlider.setMinimum(1);
    qualitySlider.setMaximum(100);
    qualitySlider.setValue(100);
    qualitySlider.lineStep = 1;
    qualitySlider.pageStep = 20;
    qualitySlider.liveScroll = true;
    // The quality is shown, not chosen here: it comes from the prefs.
    qualitySlider.setEnabled(false);
    qualitySlider.ValueChanged = [this] { qualitySlider_ValueChanged(); };
    Separator2.setBounds(0, 94, 280, 4);
    buttons(okButton, cancelButton);
    okButton.Action = [this] { okButton_Action(); };
    cancelButton.Action = [this] { cancelButton_Action(); };
    qualityDisplay.setBounds(244, 62, 30, 20);
    qualityDisplay.setText("100");
    warningLabel(resWarningField, fw::RGB(255, 0, 0));
}

void jpegWindow::Event_Open() {
    fw::guard("jpegWindow", "Open", [this] {
        qualitySlider.setValue(TIFFModule::theJPEGquality);
        // Shown whatever the slider could hold: a stored quality outside 1 to
        // 100 is clamped by the slider, and the display says what OK will store.
        qualitySlider_ValueChanged();
        resolutionField.setText(fw::StrInteger(TIFFModule::theJPEGres));
        resolutionField.setSelStart(0);
        resolutionField.setSelLength(fw::Len(resolutionField.text()));
        resolutionField.SetFocus();
    });
}

void jpegWindow::qualitySlider_ValueChanged() {
    fw::guard("jpegWindow", "qualitySlider.ValueChanged",
              [this] { qualityDisplay.setText(fw::StrInteger(qualitySlider.value())); });
}

void jpegWindow::okButton_Action() {
    fw::guard("jpegWindow", "okButton.Action", [this] {
        theResolution = fieldResolution(resolutionField);
        if (!checkFloor(theResolution, resWarningField, resolutionField)) return;
        theQuality = qualitySlider.value();
        TIFFModule::theJPEGres = theResolution;
        TIFFModule::theJPEGquality = theQuality;
        accepted_ = true;
        Close();
        exportOnceDrawn(EPSModule::ExportKind::JPEG, "FileJPEG");
    });
}

void jpegWindow::cancelButton_Action() {
    fw::guard("jpegWindow", "cancelButton.Action", [this] { Close(); });
}

// Cancel and the close box end alike: no export is pending afterwards.
void jpegWindow::Event_Close() {
    if (!accepted_) withdrawExport();
}

// ---------------------------------------------------------------- TIFF

tiffWindow::tiffWindow() : fw::Window("tiffWindow", fw::WindowKind::MovableModal) {
    dialogFrame(*this, "TIFF Export Settings");
    resolutionRow(StaticText1, resolutionField, StaticText2);
    warningLabel(resWarningField, fw::RGB(0, 0, 255));
    Separator1.setBounds(0, 46, 280, 4);
    StaticText3.setBounds(20, 62, 80, 20);
    StaticText3.setText("Compression:");
    StaticText3.setAlignment(3);
    compressionCheck.setBounds(112, 62, 150, 20);
    compressionCheck.setCaption("Lempel-Ziv-Welch");
    Separator2.setBounds(0, 94, 280, 4);
    buttons(okButton, cancelButton);
    okButton.Action = [this] { okButton_Action(); };
    cancelButton.Action = [this] { cancelButton_Action(); };
}

void tiffWindow::Event_Open() {
    fw::guard("tiffWindow", "Open", [this] {
        cancelButton.setLeft(110);
        okButton.setLeft(191);
        resolutionField.setText(fw::StrInteger(TIFFModule::theTIFFres));
        compressionCheck.setValue(TIFFModule::theTIFFComp);
        resolutionField.setSelStart(0);
        resolutionField.setSelLength(fw::Len(resolutionField.text()));
        resolutionField.SetFocus();
    });
}

void tiffWindow::okButton_Action() {
    fw::guard("tiffWindow", "okButton.Action", [this] {
        theResolution = fieldResolution(resolutionField);
        if (!checkFloor(theResolution, resWarningField, resolutionField)) return;
        theComp = compressionCheck.value();
        TIFFModule::theTIFFres = theResolution;
        TIFFModule::theTIFFComp = theComp;
        accepted_ = true;
        Close();
        exportOnceDrawn(EPSModule::ExportKind::TIFF, "FileTIFF");
    });
}

void tiffWindow::cancelButton_Action() {
    fw::guard("tiffWindow", "cancelButton.Action", [this] { Close(); });
}

void tiffWindow::Event_Close() {
    if (!accepted_) withdrawExport();
}
