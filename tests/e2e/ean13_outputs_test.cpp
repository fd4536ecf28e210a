// An EAN-13 at 100 % drawn by the EAN maker and written through the save
// dispatcher as an EPS document, a PDF, a JPEG and a TIFF; each file is read
// back by independent decoders, and the document's settings block reads back
// as it was written.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/core.h"
#include "framework/hooks.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "output/ExportModule.h"
#include "output/TIFFModule.h"
#include "resources/ResourceText.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "update/UpdateModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "support/fresh_process.h"
#include "support/symbol_setup.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/Pass.h"
#include "render/VectorModule.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"
#include "support/other_user.h"
#include "support/save_dialogs.h"
#include "verify/Verify.h"

namespace {

const std::string kData = "4006381333931";

class Ean13Outputs : public ::testing::Test {
protected:
    std::string dir;
    std::string chosen;

    void SetUp() override {
        vrxtest::plainState();
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();

        dir =
            vrxtest::scratchDir("e2e_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        vrxtest::answerSaveDialogs([this](const std::string&, const std::string&) {
            return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/" + chosen));
        });
        CodeWindow::instance().setTitle("untitled");
        CodeWindow::instance().DataField.setText(kData);
        Module1::Window2().HeightField.setText("22.850");

        // The preview is the symbol's bitmap.
        ASSERT_TRUE(vrxtest::drawSymbol("EAN-13", kData));
    }

    void TearDown() override { fw::setMessageAnswerer(nullptr); }

    std::string save(const std::string& name, EPSModule::ExportKind what = EPSModule::ExportKind::EPS) {
        chosen = name;
        EXPECT_TRUE(EPSModule::myEPSsave(1, what));
        EXPECT_TRUE(EPSModule::theEPSwasSaved) << name;
        return dir + "/" + name;
    }
};

TEST_F(Ean13Outputs, EpsDocumentReadsBackAndKeepsItsSettings) {
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "with preview pixels" : "without preview pixels");
        if (!preview) Drawing::thePass.previewBox.w = 0;
        Module1::HasSavedFile = false;
        const std::string path = save(preview ? "ean13.eps" : "ean13-nopreview.eps");
        EXPECT_TRUE(Module1::HasSavedFile);
        EXPECT_EQ(CodeWindow::instance().title(), preview ? "ean13.eps" : "ean13-nopreview.eps");
        const auto bytes = fw::ReadWholeFile(fw::FolderItem(path));
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(bytes->substr(0, 4), "\xC5\xD0\xD3\xC6");
        const auto block = document::cutSettingsBlock(*bytes);
        ASSERT_TRUE(block.has_value());
        const auto values = document::settingsValues(*block);
        EXPECT_EQ(values, document::settingsValues(Module1::SaveList));
        ASSERT_GE(values.size(), 130u);
        EXPECT_EQ(values.at(3), kData);
        EXPECT_TRUE(vrxtest::decodeCheck(path, kData));
    }
}

TEST_F(Ean13Outputs, PdfIsAnExportThatReadsBack) {
    Module1::SaveAsSelected = true;
    Module1::HasSavedFile = false;
    const std::string path = save("ean13.pdf", EPSModule::ExportKind::PDF);
    EXPECT_FALSE(EPSModule::thePDF);
    EXPECT_FALSE(Module1::HasSavedFile);
    EXPECT_EQ(CodeWindow::instance().title(), "untitled");
    const auto bytes = fw::ReadWholeFile(fw::FolderItem(path));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->substr(0, 4), "%PDF");
    // Nothing but the PDF is left in the folder.
    EXPECT_EQ(fw::FolderItem(dir).Count(), 1);
    EXPECT_TRUE(vrxtest::decodeCheck(path, kData));
}

TEST_F(Ean13Outputs, FailedPdfConversionKeepsTheOldFileAndSaysSo) {
    const fw::FolderItem target(dir + "/old.pdf");
    ASSERT_TRUE(fw::WriteFileAtomic(target, "%PDF old"));
    // The converter runs and fails, leaving a half-written output behind it.
    int64_t conversions = 0;
    fw::hooks::shell = [&](const std::string&, const std::vector<std::string>& args, int, const std::string&) {
        ++conversions;
        for (const std::string& a : args)
            if (a.rfind("-sOutputFile=", 0) == 0)
                (void)fw::WriteFileAtomic(fw::FolderItem(a.substr(13)), "%PDF-1.4 trunc");
        fw::ShellResult r;
        r.started = true;
        r.exitCode = 1;
        r.errors = "Error: /undefined in --nostringval--";
        return r;
    };
    chosen = "old.pdf";
    EPSModule::myEPSsave(1, EPSModule::ExportKind::PDF);
    EXPECT_EQ(conversions, 1);
    EXPECT_FALSE(EPSModule::theEPSwasSaved);
    EXPECT_EQ(*fw::ReadWholeFile(target), "%PDF old");
    EXPECT_FALSE(fw::shownMessages().empty());
    // Neither the PostScript nor the failed output is left beside the old file.
    EXPECT_EQ(fw::FolderItem(dir).Count(), 1);
}

// A second local user plants links in a shared folder: at the names a PDF
// export's PostScript would have had there (the program's pid, the serial and
// the next fifteen seconds of ticks are all known from outside), and at the
// names the user is about to save and export under. The user's private file
// survives every one; the PDF is still made, and the saves through the
// planted links are refused.
TEST_F(Ean13Outputs, AnotherUsersLinksNeverSteerAWrite) {
    if (!vrxtest::canBecomeOtherUser()) GTEST_SKIP() << vrxtest::kNeedsRoot;
    std::string unreachable;
    const std::string reachable = vrxtest::sharedScratchFolder("links", &unreachable);
    if (reachable.empty()) GTEST_SKIP() << unreachable;
    const std::string shared = reachable + "/tmp", priv = reachable + "/private";
    ASSERT_TRUE(fw::FolderItem(shared).CreateAsFolder() && fw::FolderItem(priv).CreateAsFolder());
    ::chmod(shared.c_str(), 01777);
    ::chmod(priv.c_str(), 0700);
    const fw::FolderItem secret(priv + "/secret");
    ASSERT_TRUE(fw::WriteFileAtomic(secret, "SECRET"));
    ::chmod(secret.NativePath().c_str(), 0600);
    ::setenv("TMPDIR", shared.c_str(), 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string pid = std::to_string(::getpid());
    const int64_t now = fw::Ticks();
    std::vector<std::string> links;
    for (int64_t t = now; t < now + 900; ++t)
        links.push_back(shared + "/vrx-pdf-" + pid + "-1-" + std::to_string(t) + ".ps");
    for (const char* name : {"/label.eps", "/label.jpg", "/label.tif"}) links.push_back(shared + name);
    const std::string target = secret.NativePath();
    // The other user's links, made by root and handed to them.
    for (const std::string& link : links) {
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
        ASSERT_EQ(::lchown(link.c_str(), vrxtest::kOtherUser, vrxtest::kOtherGroup), 0) << link;
    }

    vrxtest::answerSaveDialogs([&](const std::string&, const std::string&) {
        return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/" + chosen));
    });
    Module1::SaveAsSelected = true;
    save("label.pdf", EPSModule::ExportKind::PDF);
    EXPECT_EQ(*fw::ReadWholeFile(secret), "SECRET");
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/label.pdf", kData));

    vrxtest::answerSaveDialogs([&](const std::string&, const std::string&) {
        return std::optional<fw::FolderItem>(fw::FolderItem(shared + "/" + chosen));
    });
    for (const auto& [name, kind] :
         {std::pair{"label.eps", EPSModule::ExportKind::EPS}, std::pair{"label.jpg", EPSModule::ExportKind::JPEG},
          std::pair{"label.tif", EPSModule::ExportKind::TIFF}}) {
        SCOPED_TRACE(name);
        chosen = name;
        Module1::SaveAsSelected = true;
        EPSModule::myEPSsave(1, kind);
        EXPECT_FALSE(EPSModule::theEPSwasSaved);
        EXPECT_EQ(*fw::ReadWholeFile(secret), "SECRET");
    }
    EXPECT_EQ(fw::FolderItem(priv).Count(), 1);
}

// Ghostscript reads "%d" in an output name as a page number: a folder of that
// name, for the PDF or for the temporary files, takes the PDF all the same.
TEST_F(Ean13Outputs, PdfIntoAFolderNamedLikeAPageNumber) {
    ASSERT_TRUE(fw::FolderItem(dir + "/t%d").CreateAsFolder() && fw::FolderItem(dir + "/d%d").CreateAsFolder());
    ::chmod((dir + "/t%d").c_str(), 0700);
    ::setenv("TMPDIR", (dir + "/t%d").c_str(), 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    Module1::SaveAsSelected = true;
    const std::string path = save("d%d/label.pdf", EPSModule::ExportKind::PDF);
    EXPECT_TRUE(vrxtest::decodeCheck(path, kData));
    EXPECT_FALSE(fw::FolderItem(dir + "/d1").Exists());
    EXPECT_EQ(fw::FolderItem(dir + "/d%d").Count(), 1);
}

// On a full disk every writer says so and keeps the file that was there. The
// JPEG and TIFF writers said "Unknown error" before. The small full file system
// is a tmpfs mounted in a mount namespace of the test thread's own (and of the
// programs it starts), in a process of the test's own.
TEST_F(Ean13Outputs, AFullDiskIsSaidAndTheOldFileKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs the rights of root";
    if (vrxtest::ranInAFreshProcess()) return;
    const std::string disk = dir + "/disk";
    ASSERT_TRUE(fw::FolderItem(disk).CreateAsFolder());
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "mounting a small file system needs the rights of root";
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    const char* names[] = {"label.eps", "label.pdf", "label.jpg", "label.tif"};
    for (const char* n : names) ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(disk + "/" + n), "OLD"));
    {
        std::ofstream fill(disk + "/fill", std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), std::streamsize(block.size())) && fill.flush()) {}
    }
    for (const char* n : names) {
        SCOPED_TRACE(n);
        const fw::FolderItem target(disk + "/" + n);
        std::string why;
        bool ok = true;
        const std::string ext = fw::Right(n, 4);
        if (ext == ".eps") ok = EPSModule::myWriteDocument(Drawing::drawnPass(), target, n, &why);
        if (ext == ".pdf")
            ok = EPSModule::myConvertToPDF(EPSModule::myDocumentBytes(Drawing::drawnPass(), n), target, &why);
        if (ext == ".jpg") ok = EPSModule::myExportJPEG(Drawing::drawnPass(), target, &why);
        if (ext == ".tif") ok = EPSModule::myExportTIFF(Drawing::drawnPass(), target, &why);
        EXPECT_FALSE(ok);
        EXPECT_EQ(why, std::string("Could not write ") + n + ": No space left on device");
        EXPECT_EQ(fw::ReadWholeFile(target).value_or("<gone>"), "OLD");
    }
}

TEST_F(Ean13Outputs, PicturesReadBack) {
    TIFFModule::theJPEGres = 600;
    TIFFModule::theJPEGquality = 100;
    TIFFModule::theTIFFres = 600;
    TIFFModule::theTIFFComp = true;
    const std::string jpg = save("ean13.jpg", EPSModule::ExportKind::JPEG);
    const std::string tif = save("ean13.tif", EPSModule::ExportKind::TIFF);
    Module1::CurrentBGColorRow = 2;  // None: the TIFF carries transparency
    // The palette's change draws the design again: the export writes the pass.
    Drawing::thePass.design = Drawing::designOfThePass(verify::passStartNow());
    const std::string clear = save("ean13-clear.tif", EPSModule::ExportKind::TIFF);
    EXPECT_EQ(CodeWindow::instance().title(), "untitled");
    for (const auto& p : {jpg, tif, clear}) {
        const auto pic = fw::Picture::Open(p);
        ASSERT_TRUE(pic) << p;
        EXPECT_EQ(pic->Width(), int64_t(Drawing::thePass.layout.codeBoxWidth * 600 / 72));
    }
    const auto clearPic = fw::Picture::Open(clear);
    EXPECT_EQ(clearPic->Pixel(0, 0).Alpha(), 0);
    for (const auto& p : {jpg, tif}) EXPECT_TRUE(vrxtest::decodeCheck(p, kData)) << p;
}

TEST_F(Ean13Outputs, CancelAndRestrictedNamesWriteNothing) {
    vrxtest::answerSaveDialogs([](const std::string&, const std::string&) { return std::optional<fw::FolderItem>(); });
    Module1::SaveAsSelected = true;
    EXPECT_TRUE(EPSModule::myEPSsave(1, EPSModule::ExportKind::JPEG));
    EXPECT_FALSE(EPSModule::theEPSwasSaved);
    EXPECT_FALSE(Module1::SaveAsSelected);
    EXPECT_FALSE(EPSModule::theJPEG);
    vrxtest::answerSaveDialogs([this](const std::string&, const std::string&) {
        return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/CON.eps"));
    });
    EPSModule::myEPSsave(1);
    EXPECT_FALSE(EPSModule::theEPSwasSaved);
    ASSERT_FALSE(fw::shownMessages().empty());
    EXPECT_EQ(fw::shownMessages().back().message, "Your file used a restricted name, 'CON', and was not saved.");
    EXPECT_EQ(fw::FolderItem(dir).Count(), 0);
    EXPECT_EQ(CodeWindow::instance().title(), "untitled");
}

TEST_F(Ean13Outputs, ResaveTitleNamesTheFileWritten) {
    CodeWindow::instance().setTitle("first.eps");
    Module1::DefaultNameUsed = "0";
    std::string offered;
    vrxtest::answerSaveDialogs([&](const std::string&, const std::string& proposed) {
        offered = proposed;
        return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/edited.eps"));
    });
    EPSModule::myEPSsave(1);
    EXPECT_EQ(offered, "first.eps");
    EXPECT_TRUE(EPSModule::theEPSwasSaved);
    EXPECT_EQ(CodeWindow::instance().title(), "edited.eps");
    EXPECT_TRUE(fw::FolderItem(dir + "/edited.eps").Exists());
}

}  // namespace
