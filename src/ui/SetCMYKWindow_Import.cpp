// Import...: the custom colours another program declared in an EPS file become
// imported colours (kind "1"): kept with their names and values, not editable,
// removable.
#include "ui/SetCMYKWindow.h"

#include "document/ColourImport.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "resources/Pictures.h"
#include "state/Module1.h"
#include "ui/WindowThree.h"

namespace {

// Far beyond any EPS that declares its colours in its header.
constexpr uint64_t kMaxImportBytes = 256ull * 1024 * 1024;

}  // namespace

void SetCMYKWindow::ImportPushButton_Action() {
    fw::guard(where("ImportPushButton"), "Action", [this] {
        using namespace Module1;
        const auto file = fw::GetOpenFolderItem({"postscript/generic"});
        if (file && file->Exists()) {
            fw::ReadRefusal why = fw::ReadRefusal::None;
            const auto text = fw::ReadRegularFile(*file, kMaxImportBytes, &why);
            if (!text) {
                fw::MsgBox("The file \"" + file->DisplayName() + "\" could not be read.");
            } else {
                const ColourImport::Result found = ColourImport::parseCustomColours(*text);
                int64_t row = std::max<int64_t>(CMYKArray.Ubound1(), 5) + 1;
                for (const ColourImport::Colour& c : found.colours) {
                    CMYKArray.RedimPreserve(row, 8);
                    const std::string cells[9] = {"1", c.c, c.m, c.y, c.k, c.name, "", "", ""};
                    for (int col = 0; col <= 8; ++col) CMYKArray.at(row, col) = cells[col];
                    ColorListBox.addRow(c.name);
                    ColorListBox.setRowPicture(ColorListBox.rowCount() - 1, res::_x_NoWrite::NoWrite());
                    if (WindowThree::exists()) Window3().ColorTabListBox.addRow(c.name);
                    ++row;
                }
                if (!found.refused.empty()) {
                    std::string report = "Some colors of \"" + file->DisplayName() + "\" were not imported:";
                    for (const std::string& r : found.refused) report += theCR.empty() ? "\r" + r : theCR + r;
                    fw::MsgBox(report);
                }
            }
        }
        ColorListBox.Refresh();
        if (WindowThree::exists()) Window3().ColorTabListBox.Refresh();
    });
}
