// Writes what the user guide takes from the program itself: a picture of each
// window the guide describes, drawn offscreen by the program's own views at a
// fixed size and scale, and the tables the guide prints from the program's
// models (the code table's variants, the menus' shortcuts). Run by the build
// before the guide is laid out, so a change to a window changes its picture.
//   make_guide_pictures <out folder>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/APP.h"
#include "app/FileTypes.h"
#include "framework/dialogs.h"
#include "framework/menu.h"
#include "framework/qt/qt_views.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "resources/ResourceText.h"
#include "scripting/AEModule.h"
#include "state/AppState.h"
#include "state/CodeParams.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "verify/Steps.h"
#include "verify/Verify.h"
#include "ui/BCSelWindow.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/ExportDialogs.h"
#include "ui/LindqvelWindow.h"
#include "ui/PrefsWindow.h"
#include "ui/SetCMYKWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/coupon/Coupon.h"
#include "ui/keyboard/C128Keyboard.h"
#include "ui/payload/TelURLWindow.h"
#include "ui/payload/USPSIMEditor.h"
#include "ui/payload/vCardWindow.h"
#include "update/UpdateModule.h"

namespace fs = std::filesystem;

namespace {

// The offscreen platform's notes on what it cannot do for a window (raise it,
// size hints) and on a missing runtime folder say nothing about the guide.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg &&
        (message.startsWith("This plugin does not support") || message.contains("XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

fs::path out;
bool failed = false;

void fail(const std::string& what) {
    std::fprintf(stderr, "make_guide_pictures: %s\n", what.c_str());
    failed = true;
}

// Lets the views catch up with the models: layouts, the deferred paints.
void settle() { fw::processEvents(30); }

// The windows are drawn on a screen of this many pixels a point, so that the
// guide's pictures stay sharp printed at 300 dpi and viewed at 200 %: the guide
// places each at the size it has on a screen of 96 dpi, which the PNG's
// resolution says (kScale × 96 pixels an inch).
constexpr int kScale = 3;

// The window as its view paints it, saved as a palette PNG (a window's few
// flat colours fit in 256, and the guide stays small).
void picture(fw::Window& w, const std::string& name) {
    settle();
    QWidget* widget = fw::qt::widgetOf(w);
    if (widget == nullptr) {
        fail("no view for the picture " + name);
        return;
    }
    QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (image.devicePixelRatio() != kScale) {
        fail("the picture " + name + " was not drawn at " + std::to_string(kScale) + " pixels a point");
        return;
    }
    // A hairline frame, as the window's edge on a desktop: one point wide.
    {
        QPainter p(&image);
        p.setPen(QPen(QColor(150, 150, 150), 1));
        const QSizeF size = image.deviceIndependentSize();
        p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    }
    image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const int dotsPerMetre = int(std::lround(96.0 * kScale / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    const fs::path file = out / (name + ".png");
    if (!image.save(QString::fromStdString(file.string()), "PNG")) fail("cannot write " + file.string());
}

void dispatch(const std::string& item) {
    if (!fw::dispatchMenu(item)) fail("the menu item " + item + " did nothing");
    settle();
}

// A script's set, as the guide's example scripts use it.
void setProperty(const std::string& code, const std::string& value) {
    const bool ok = EventModule::myAESetProp(code, "\"" + value + "\"");
    settle();
    if (!ok) fail("set " + code + " " + value + " was refused");
}

void drawn(const std::string& codeType, const std::string& data) {
    setProperty("pTNm", codeType);
    setProperty("pCdt", data);
    CodeWindow& cw = CodeWindow::instance();
    if (cw.DrawButton.enabled()) cw.DrawButton.Push();
    settle();
}

// ---------------------------------------------------------------------------
// The tables.

std::string cell(std::string s) {
    s = fw::ReplaceAll(s, "|", "\\|");
    return s;
}

// The characters a code type takes, as the verification judges them: every
// character of Windows Latin-1 (and a Kanji for QR Code) put to its test, with
// the data kind the code type starts with.
std::string describeCharacters() {
    const std::string set = verify::chooseCharsAllowed();
    std::set<int> taken;
    for (int c = 1; c <= 255; ++c)
        if (verify::CharacterFaults(char32_t(c), set) == 0) taken.insert(c);
    const bool kanji = verify::CharacterFaults(U'\u6F22', set) == 0;
    std::vector<std::string> parts;
    auto takeRun = [&](int first, int last, const std::string& name) {
        for (int c = first; c <= last; ++c)
            if (!taken.count(c)) return;
        for (int c = first; c <= last; ++c) taken.erase(c);
        parts.push_back(name);
    };
    takeRun(32, 126, "printable ASCII");
    takeRun(48, 57, "digits");
    takeRun(65, 90, "A-Z");
    takeRun(97, 122, "a-z");
    std::string others;
    for (int c = 32; c <= 126; ++c)
        if (taken.count(c)) {
            others += (others.empty() ? "" : " ") + (c == ' ' ? std::string("space") : std::string(1, char(c)));
            taken.erase(c);
        }
    if (!others.empty()) parts.push_back("`" + others + "`");
    int controls = 0, high = 0;
    for (int c : taken) (c < 32 || c == 127 ? controls : high) += 1;
    if (controls == 1 && taken.count(13))
        parts.push_back("CR");
    else if (controls > 0)
        parts.push_back("control characters");
    if (high == 1 && taken.count(185) && family::of(Module1::CodeTypeNumber).fnc1)
        parts.push_back("FNC1");
    else if (high > 0)
        parts.push_back("Latin-1 characters");
    if (kanji) parts.push_back("Kanji");
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : ", ") + p;
    return text;
}

std::string describeCheck() {
    if (Module1::VerifyCheckDigit != 0) return "-";
    const std::string& a = Module1::CheckAlgorithm;
    if (fw::Left(a, 5) == "Mod10") return "mod 10";
    if (fw::Left(a, 5) == "Mod11") return "mod 11";
    return "yes";
}

std::string lengthOf(int64_t least, int64_t most) {
    return least == most ? fw::Str(most) : fw::Str(least) + " to " + fw::Str(most);
}

// One table a family, headed by its button in the Barcode Selector, one line
// for the variants that take the same data; each variant loaded as the
// selection window loads it.
void writeFamilies() {
    struct Line {
        std::string variants, data;
    };
    std::map<int64_t, std::vector<Line>> families;
    for (int64_t r = 1; r <= Module1::RetCount; ++r) {
        const std::string name = Module1::BCArray.at(2, r);
        const int64_t number = fw::ValInt(Module1::BCArray.at(1, r));
        const bool addOnOnly = fw::ValInt(Module1::BCArray.at(30, r)) == -1;
        Module1::DetectChange = false;
        Module1::myInfoSource = name;
        Module1::CodeTypeName = name;
        Module1::CodeTypeNumber = number;
        if (!Module1::SetCodeParams()) {
            fail("the code type " + name + " does not load");
            continue;
        }
        Module1::DetectChange = true;
        std::string addon = "-";
        if (Module1::AddonMaxChars > 0)
            addon = lengthOf(Module1::AddonMinChars, Module1::AddonMaxChars) + " digits (" +
                    SettingsModule::AddonCodeName + ")";
        if (addOnOnly) addon = "is an add-on";
        const std::string data = " | " + lengthOf(Module1::MinChars, Module1::MaxChars) + " | " +
                                 cell(describeCharacters()) + " | " + describeCheck() + " | " + cell(addon) + " |";
        std::vector<Line>& lines = families[number];
        auto same = std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.data == data; });
        if (same == lines.end())
            lines.push_back({cell(name), data});
        else
            same->variants += ", " + cell(name);
    }
    std::ostringstream md;
    for (const auto& [number, lines] : families) {
        const fw::BevelButton* button = BCSelWindow::instance().FamilyButton(number);
        md << "### " << (button ? button->caption() : family::of(number).caption) << "\n\n";
        md << "| variants | length | characters | check digit | add-on |\n|---|---|---|---|---|\n";
        for (const Line& l : lines) md << "| " << l.variants << l.data << "\n";
        md << "\n";
    }
    std::ofstream(out / "families.md") << md.str();
}

std::string plainCaption(const std::string& caption) { return fw::ReplaceAll(caption, "&", ""); }

void writeShortcuts() {
    std::ostringstream md;
    md << "| keys | menu item |\n|---|---|\n";
    std::function<void(fw::MenuItem&, const std::string&)> walk = [&](fw::MenuItem& item, const std::string& path) {
        for (int64_t i = 0; i < item.count(); ++i) {
            fw::MenuItem& child = item.item(i);
            if (child.isSeparator() || child.text().empty()) continue;
            const std::string here =
                path.empty() ? plainCaption(child.text()) : path + " > " + plainCaption(child.text());
            if (!child.shortcut().empty()) {
                const std::string keys = child.shortcut().size() == 1 ? "Ctrl+" + child.shortcut() : child.shortcut();
                md << "| " << keys << " | " << cell(here) << " |\n";
            }
            walk(child, here);
        }
    };
    walk(fw::app().menuBar, "");
    std::ofstream(out / "shortcuts.md") << md.str();
}

// ---------------------------------------------------------------------------
// The pictures, in the order the guide shows them.

void pictures() {
    CodeWindow& cw = CodeWindow::instance();
    WindowTwo& w2 = Module1::Window2();
    WindowThree& w3 = Module1::Window3();

    drawn("EAN-13", "4006381333931");
    picture(cw, "code-window");

    const char* w2tabs[] = {"settings-dimensions", "settings-data", "settings-adjustment"};
    for (int t = 0; t < 3; ++t) {
        w2.Show();
        w2.TabPanel1.setValue(t);
        picture(w2, w2tabs[t]);
    }
    const char* w3tabs[] = {"text-font", "text-color", "text-symbology"};
    for (int t = 0; t < 3; ++t) {
        w3.Show();
        w3.TabPanel1.setValue(t);
        picture(w3, w3tabs[t]);
    }
    // The extra texts switched on, as a user sees them while setting one up.
    w3.TabPanel1.setValue(3);
    w3.ETCheck.setValue(true);
    w3.Text1Field.setText("Best before");
    picture(w3, "text-txt1");
    w3.ETCheck.setValue(false);
    w3.Text1Field.setText("");
    w3.TabPanel1.setValue(4);
    w3.ET2Check.setValue(true);
    w3.Text2Field.setText("Batch 7");
    picture(w3, "text-txt2");
    w3.ET2Check.setValue(false);
    w3.Text2Field.setText("");

    w3.TabPanel1.setValue(1);
    w3.EditCMYKBarColorButton.Push();
    settle();
    picture(SetCMYKWindow::instance(), "colour-editor");
    SetCMYKWindow::instance().CMYKCancelButton.Push();
    settle();

    dispatch("CodeTypeMenuItem");
    picture(BCSelWindow::instance(), "code-type");
    BCSelWindow::instance().ChooseCancelButton.Push();
    settle();

    // A check digit refused: the preview says why, and Correct is offered.
    cw.DataField.setText("4006381333932");
    cw.DrawButton.Push();
    settle();
    picture(cw, "code-window-refused");

    drawn("QR Code", "http://www.example.com/products");
    picture(cw, "code-window-qr");
    w2.Show();
    w2.TabPanel1.setValue(0);
    picture(w2, "settings-dimensions-qr");
    cw.FormatMenu.setListIndex(1);
    cw.QREditButton.Push();
    settle();
    picture(TelURLWindow::instance(), "payload-url");
    TelURLWindow::instance().Close();
    cw.FormatMenu.setListIndex(5);
    cw.QREditButton.Push();
    settle();
    picture(vCardWindow::instance(), "payload-vcard");
    vCardWindow::instance().Close();
    cw.FormatMenu.setListIndex(0);

    drawn("Intelligent Mail", "00040123456200800001987654321");
    cw.QREditButton.Push();
    settle();
    picture(USPSIMEditor::instance(), "intelligent-mail");
    USPSIMEditor::instance().Close();

    setProperty("pTNm", "GS1-Databar US Coupon");
    cw.CouponButton.Push();
    settle();
    picture(Coupon::instance(), "coupon");
    Coupon::instance().Close();

    setProperty("pTNm", "Code 128 Subset A");
    C128Keyboard::instance().Show();
    picture(C128Keyboard::instance(), "keyboard");
    setProperty("pTNm", "EAN-13");

    dispatch("SettingsBatchProcessing");
    picture(BatchWindow::instance(), "batch");
    BatchWindow::instance().Close();

    dispatch("SettingsOrderFiles");
    picture(LindqvelWindow::instance(), "order-files");
    LindqvelWindow::instance().Close();

    dispatch("SettingsPreferences");
    picture(PrefsWindow::instance(), "preferences");
    PrefsWindow::instance().CancelButton.Push();

    jpegWindow::instance().Show();
    picture(jpegWindow::instance(), "export-jpeg");
    jpegWindow::instance().cancelButton.Push();
    tiffWindow::instance().Show();
    picture(tiffWindow::instance(), "export-tiff");
    tiffWindow::instance().cancelButton.Push();
    settle();
}

// A home of its own, as at a first start, so that no prefs of whoever builds
// reach the pictures; the time zone fixes the start-up code type.
void surroundings() {
    const fs::path home = out / "home";
    std::error_code ec;
    fs::remove_all(home, ec);
    fs::create_directories(home / "config" / "VRX");
    fs::create_directories(home / "Documents");
    fs::create_directories(home / "runtime");
    fs::permissions(home / "runtime", fs::perms::owner_all, ec);
    std::ofstream(home / "config" / "VRX" / "VRX Update Settings") << "Check: Off\n";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home / "Documents").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    setenv("TZ", "UTC", 1);
    tzset();
    for (const char* scale :
         {"QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
        unsetenv(scale);
    setenv("QT_SCALE_FACTOR", std::to_string(kScale).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_guide_pictures OUT-FOLDER\n");
        return 2;
    }
    out = fs::absolute(argv[1]);
    std::error_code ec;
    fs::create_directories(out, ec);
    surroundings();
    qInstallMessageHandler(quietQt);
    FileTypes::_Initialize();
    QApplication app(argc, argv);
    QApplication::setApplicationName("VRX");
    QApplication::setQuitOnLastWindowClosed(false);
    fw::setViewsEnabled(true);
    Drawing::thePreviewShown = true;
    UpdateModule::theUpdateCheckOn = false;
    // Nobody answers: every message takes its action button, no file is chosen.
    fw::setMessageAnswerer([](const fw::MessageDialog& d) {
        std::fprintf(stderr, "make_guide_pictures: message: %s\n", d.message.c_str());
        return fw::MessageDialog::Button::Action;
    });
    fw::setFileChooser([](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(); });
    APP::buildMenuBar();
    // The captions as built, before the start-up changes any (Undo's).
    writeShortcuts();
    APP::myInstallDocumentMenuHandlers();
    APP::installMenuHandlers();
    ui::installHosts();
    APP::theLaunchComplete = true;
    APP::myOpenZero();
    APP::OpenZero();
    if (!CodeWindow::exists()) {
        fail("the program did not start");
        return 1;
    }
    settle();
    pictures();
    writeFamilies();
    fw::destroyAllWindows();
    fs::remove_all(out / "home", ec);
    return failed ? 1 : 0;
}
