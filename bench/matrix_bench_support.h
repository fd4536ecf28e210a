#pragma once
// The road of one 2-D symbol for the benchmarks: the data typed into the code
// window, the drawing dispatcher's whole pass, and File > Save writing the EPS
// document into a scratch folder.

#include <filesystem>
#include <optional>
#include <string>

#include "render/Pass.h"
#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbol_setup.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow.h"
#include "verify/Verify.h"

namespace vrxbench {

class MatrixRoad {
public:
    MatrixRoad(const std::string& codeType, const std::string& name) {
        vrxtest::plainState();
        vrxtest::selectCodeType(codeType);
        SettingsModule::myLaunchBoolean = true;  // one pass per draw
        Module1::DetectChange = true;
        SettingsModule::AddonCodeName.clear();
        Drawing::miniPict = fw::Picture::create(700, 700, 32);
        BarPatternModule::g_g = &Drawing::miniPict->graphics();
        const std::string dir = (std::filesystem::temp_directory_path() / "vrx_matrix_bench").string();
        std::filesystem::create_directories(dir);
        target_ = dir + "/" + name + ".eps";
        fw::setFileChooser(
            [this](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(fw::FolderItem(target_)); });
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    }
    ~MatrixRoad() { fw::setMessageAnswerer(nullptr); }

    bool draw(const std::string& data) {
        CodeWindow::instance().DataField.setText(data);
        Drawing::BarcodePaint(Drawing::host(), verify::passStartNow());
        return Drawing::theLastOutcome == Drawing::Outcome::Drawn;
    }
    bool write() {
        Module1::SaveAsSelected = true;
        return EPSModule::myEPSsave(1) && EPSModule::theEPSwasSaved;
    }

private:
    std::string target_;
};

}  // namespace vrxbench
