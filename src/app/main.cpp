// VRX: barcode symbols for print and packaging.
#include <QApplication>
#include <QTimer>

#include "framework/control.h"
#include "framework/graphics.h"
#include "framework/menu.h"
#include "framework/views.h"
#include "framework/window.h"
#include "ui/CodeWindow_Verify.h"

namespace {

// TODO(application shell): the placeholder document window until the code window
// and the start-up stages take over; it keeps the program runnable end to end.
class PlaceholderWindow : public fw::Window, public fw::SingleInstance<PlaceholderWindow> {
public:
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::TextField DataField{this, "DataField"};
    fw::PushButton DrawButton{this, "DrawButton"};
    fw::Canvas CodeDisplay{this, "CodeDisplay"};

    PlaceholderWindow() : fw::Window("CodeWindow", fw::WindowKind::Document) {
        setTitle("Untitled");
        minWidth = 380;
        minHeight = 265;
        setBounds(100, 100, 640, 420);

        StaticText2.setBounds(19, 14, 38, 20);
        StaticText2.setText("Code:");
        DataField.setBounds(60, 13, 486, 22);
        DataField.setLocks(true, true, true, false);
        DrawButton.setBounds(558, 14, 69, 22);
        DrawButton.setLocks(false, true, true, false);
        DrawButton.setCaption("Draw");
        DrawButton.setDefault(true);
        DrawButton.setEnabled(false);
        CodeDisplay.setBounds(0, 48, 640, 372);
        CodeDisplay.setLocks(true, true, true, true);

        DataField.TextChange = [this] { DataField_TextChange(); };
        DrawButton.Action = [this] { DrawButton_Action(); };
        CodeDisplay.Paint = [this](fw::Graphics& g) { CodeDisplay_Paint(g); };
    }

    void Event_Open() override { DataField.SetFocus(); }

    void Event_Close() override {
        // The one document window closing ends the program.
        QTimer::singleShot(0, [] { fw::quitApplication(); });
    }

private:
    void DataField_TextChange() { DrawButton.setEnabled(!DataField.text().empty()); }

    void DrawButton_Action() {
        drawn_ = DataField.text();
        CodeDisplay.Refresh();
    }

    void CodeDisplay_Paint(fw::Graphics& g) {
        g.ForeColor = fw::colors::White;
        g.FillRect(0, 0, double(g.Width()), double(g.Height()));
        if (drawn_.empty()) return;
        g.ForeColor = fw::colors::Black;
        g.TextSize = 14;
        g.DrawString(drawn_, 20, 40);
    }

    std::string drawn_;
};

void buildMenuBar() {
    fw::MenuItem& bar = fw::app().menuBar;
    fw::MenuItem& file = bar.append("FileMenu", "&File");
    fw::MenuItem& quit = file.append("FileQuit", "Quit", "Q");
    quit.autoEnable = true;
    quit.role = fw::MenuItem::Role::Quit;
    fw::app().MenuHandlers["FileQuit"] = [](int) {
        fw::quitApplication();
        return true;
    };
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("VRX");
    QApplication::setApplicationVersion("4.8.0");
    // Windows close through their models; the program ends when they say so.
    QApplication::setQuitOnLastWindowClosed(false);
    fw::setViewsEnabled(true);
    buildMenuBar();
    // Verification and drawing talk to the code window and the palettes.
    ui::installHosts();
    PlaceholderWindow::instance();
    const int status = app.exec();
    fw::destroyAllWindows();   // widgets go before the application does
    return status;
}
