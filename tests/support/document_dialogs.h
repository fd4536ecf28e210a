#pragma once
// A started program with its menu bar and the menus' handlers, whose file
// dialogs answer as a user would: Save with the file in `chosen`, Open with the
// one in `toOpen` (an empty one is a Cancel), a folder dialog cancelled. Every
// dialog asked for is kept in `asked`; the test's files go into `dir`, a folder
// of its own. Open Recent starts empty and no message has been shown.
//
//   class SavedDocuments : public vrxtest::DocumentDialogs<vrxtest::StartedProgram> {};

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/menu.h"
#include "state/Module1.h"
#include "support/decode_check.h"

namespace vrxtest {

template <class Program>
class DocumentDialogs : public Program {
protected:
    std::string dir;
    std::string chosen;  // the file the save dialog gives ("": cancelled)
    std::string toOpen;  // the file the open dialog gives ("": cancelled)
    std::vector<fw::FileDialogRequest> asked;

    void SetUp() override {
        dir = scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name());
        if (fw::app().menuBar.count() == 0) {
            APP::buildMenuBar();
            APP::myInstallDocumentMenuHandlers();
            APP::installMenuHandlers();
        }
        Program::SetUp();
        fw::setFileChooser([this](const fw::FileDialogRequest& r) -> std::optional<fw::FolderItem> {
            asked.push_back(r);
            const std::string& file = r.kind == fw::FileDialogRequest::Kind::Save ? chosen : toOpen;
            if (r.kind == fw::FileDialogRequest::Kind::Folder || file.empty()) return std::nullopt;
            return fw::FolderItem(file);
        });
        Module1::RecentsArray.clear();
        fw::clearShownMessages();
    }
    void TearDown() override {
        fw::setFileChooser(nullptr);
        Program::TearDown();
    }
};

}  // namespace vrxtest
