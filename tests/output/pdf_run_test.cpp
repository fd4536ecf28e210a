// One Ghostscript for a run of PDFs (a batch's, a script's): each document's
// PDF is the one a Ghostscript of its own makes, a document Ghostscript
// refuses or a Ghostscript that ends fails that document alone, and nothing
// is left behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "framework/files.h"
#include "output/ExportModule.h"
#include "support/decode_check.h"
#include "support/symbol_setup.h"

namespace {

// The names in the program's private folder: what a run leaves there is a
// name that was not there before it (something else of the process, a kept
// Ghostscript of an earlier test ending, may take its own away meanwhile).
std::set<std::string> privateNames() {
    std::set<std::string> names;
    for (const fw::FolderItem& f : fw::SpecialFolder::PrivateTemporary().Children()) names.insert(f.Name());
    return names;
}

std::string fixture(const std::string& name) {
    const auto bytes = fw::ReadWholeFile(fw::FolderItem(std::string(VRX_FIXTURES) + "/" + name));
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
}

// A PDF without what names the Ghostscript run that made it: the arguments it
// was started with (a comment), the file's identifier and its metadata's
// (made of the output's name and the time), and the table of where the
// objects start (which the comment's length moves).
std::string withoutTheRunsNames(const std::string& pdf) {
    std::string out = std::regex_replace(pdf, std::regex("%%Invocation:[^\n]*\n"), "");
    out = std::regex_replace(out, std::regex("\nxref\n[^]*?startxref\n[0-9]+"), "");
    out = std::regex_replace(out, std::regex("/ID \\[<[0-9A-F]+><[0-9A-F]+>\\]"), "");
    return std::regex_replace(out, std::regex("uuid:[0-9a-f-]+"), "");
}

class PdfRunTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        vrxtest::plainState();
        dir = vrxtest::scratchDir("pdf_run");
        // The PDFs' dates, which would differ from second to second.
        ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    }
    void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }
};

TEST_F(PdfRunTest, EachDocumentIsThePageAGhostscriptOfItsOwnMakes) {
    // Documents with faces of their own after one another, one again after
    // others have loaded theirs: what one leaves in Ghostscript changed the
    // order of the next's objects.
    const std::vector<std::string> names = {
        "e2e/extra-text-upca2-turned.eps",  "document/ean13.eps",
        "e2e/extra-text-outline-faces.eps", "e2e/extra-text-upca2-turned.eps",
        "e2e/extra-text-itf14-texts.eps",   "e2e/extra-text-ean13-ocr.eps",
    };
    const std::set<std::string> before = privateNames();
    EPSModule::PdfRun run;
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names.at(i));
        const std::string document = fixture(names.at(i));
        const fw::FolderItem kept(dir + "/kept" + std::to_string(i) + ".pdf"), own(dir + "/own.pdf");
        std::string why;
        ASSERT_TRUE(run.convert(document, kept, &why)) << why;
        ASSERT_TRUE(EPSModule::myConvertToPDF(document, own, &why)) << why;
        const std::string a = fw::ReadWholeFile(kept).value_or(""), b = fw::ReadWholeFile(own).value_or("");
        ASSERT_EQ(a.rfind("%PDF-", 0), 0u);
        EXPECT_TRUE(withoutTheRunsNames(a) == withoutTheRunsNames(b)) << "the PDFs differ";
    }
    EXPECT_EQ(run.started(), 1);
    EXPECT_EQ(run.converted(), int64_t(names.size()));
    run.end();
    {
        // The first document of a Ghostscript, with three faces: they were
        // listed in another order when its PDF was the output Ghostscript
        // started with.
        SCOPED_TRACE("the first document of a run");
        const std::string document = fixture("e2e/extra-text-databar-three-faces.eps");
        const fw::FolderItem kept(dir + "/first.pdf"), own(dir + "/own.pdf");
        std::string why;
        ASSERT_TRUE(run.convert(document, kept, &why)) << why;
        ASSERT_TRUE(EPSModule::myConvertToPDF(document, own, &why)) << why;
        EXPECT_TRUE(withoutTheRunsNames(fw::ReadWholeFile(kept).value_or("")) ==
                    withoutTheRunsNames(fw::ReadWholeFile(own).value_or("")))
            << "the PDFs differ";
        run.end();
    }
    // Nothing of the run is left in the private folder, nor beside the PDFs.
    for (const std::string& name : privateNames()) EXPECT_EQ(before.count(name), 1u) << name << " was left behind";
    EXPECT_EQ(fw::FolderItem(dir).Count(), int64_t(names.size()) + 2);
}

TEST_F(PdfRunTest, ARefusedDocumentFailsAloneWithItsReason) {
    const std::string good = fixture("document/ean13.eps");
    struct Step {
        const char* what;
        std::string document;
        const char* said;  // null: a PDF
        int64_t started;   // the Ghostscripts started after the step
    };
    const Step steps[] = {
        {"a good document", good, nullptr, 1},
        {"one Ghostscript refuses", "%!PS\nnosuchop\n", "Ghostscript failed: Error: /undefined in nosuchop", 1},
        {"a good document after it, by the same Ghostscript", good, nullptr, 1},
        {"one that ends Ghostscript", "%!PS\nquit\n", "Ghostscript failed: it ended with exit status 0 without a word",
         1},
        {"a good document, by another", good, nullptr, 2},
    };
    const std::set<std::string> before = privateNames();
    EPSModule::PdfRun run;
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const fw::FolderItem target(dir + "/label" + std::to_string(++n) + ".pdf");
        ASSERT_TRUE(fw::WriteFileAtomic(target, "%PDF old"));
        std::string why;
        EXPECT_EQ(run.convert(s.document, target, &why), s.said == nullptr);
        const std::string now = fw::ReadWholeFile(target).value_or("");
        if (s.said) {
            EXPECT_EQ(why, s.said);
            EXPECT_EQ(now, "%PDF old");
        } else {
            EXPECT_EQ(now.rfind("%PDF-", 0), 0u) << why;
            EXPECT_TRUE(vrxtest::decodeCheck(target.NativePath(), "4006381333931", "EAN-13", 200));
        }
        EXPECT_EQ(run.started(), s.started);
    }
    run.end();
    for (const std::string& name : privateNames()) EXPECT_EQ(before.count(name), 1u) << name << " was left behind";
    EXPECT_EQ(fw::FolderItem(dir).Count(), int64_t(std::size(steps)));
}

// Documents handed to two Ghostscripts one after another, all before any is
// put in place: each is settled in the order it came, with its own outcome, a
// refusal or a Ghostscript's end touching no other; the ones given up are
// written nowhere.
TEST_F(PdfRunTest, DocumentsInFlightAreSettledInTheirOrder) {
    const std::string good = fixture("document/ean13.eps");
    const struct Step {
        const char* what;
        std::string document;
        const char* said;  // null: a PDF
    } steps[] = {
        {"a good document", good, nullptr},
        {"one Ghostscript refuses", "%!PS\nnosuchop\n", "Ghostscript failed: Error: /undefined in nosuchop"},
        {"a good document", good, nullptr},
        {"one that ends its Ghostscript", "%!PS\nquit\n",
         "Ghostscript failed: it ended with exit status 0 without a word"},
        {"a good document", good, nullptr},
        {"a good document", good, nullptr},
    };
    const std::set<std::string> before = privateNames();
    EPSModule::PdfRun run(2);
    auto target = [&](const std::string& name) { return fw::FolderItem(dir + "/" + name + ".pdf"); };
    int n = 0;
    for (const Step& s : steps) {
        const fw::FolderItem t = target("label" + std::to_string(++n));
        ASSERT_TRUE(fw::WriteFileAtomic(t, "%PDF old"));
        std::string why;
        ASSERT_TRUE(run.submit(s.document, t, &why)) << s.what << ": " << why;
        EXPECT_EQ(fw::ReadWholeFile(t).value_or(""), "%PDF old") << "put in place before it was settled";
    }
    EXPECT_EQ(run.pending(), std::size(steps));
    n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const fw::FolderItem t = target("label" + std::to_string(++n));
        std::string why;
        EXPECT_EQ(run.settle(&why), s.said == nullptr);
        const std::string now = fw::ReadWholeFile(t).value_or("");
        if (s.said) {
            EXPECT_EQ(why, s.said);
            EXPECT_EQ(now, "%PDF old");
        } else {
            EXPECT_EQ(now.rfind("%PDF-", 0), 0u) << why;
            EXPECT_TRUE(vrxtest::decodeCheck(t.NativePath(), "4006381333931", "EAN-13", 200));
        }
    }
    // Two to begin with, and another for the one that ended.
    EXPECT_EQ(run.started(), 3);
    // Given up: neither is written, and the next document is made as before.
    for (const char* name : {"given-up1", "given-up2"}) ASSERT_TRUE(run.submit(good, target(name)));
    run.abandon();
    EXPECT_FALSE(target("given-up1").Exists());
    EXPECT_FALSE(target("given-up2").Exists());
    EXPECT_FALSE(run.settle()) << "nothing is left to settle";
    ASSERT_TRUE(run.convert(good, target("after")));
    EXPECT_TRUE(vrxtest::decodeCheck(target("after").NativePath(), "4006381333931", "EAN-13", 200));
    run.end();
    for (const std::string& name : privateNames()) EXPECT_EQ(before.count(name), 1u) << name << " was left behind";
    EXPECT_EQ(fw::FolderItem(dir).Count(), int64_t(std::size(steps)) + 1);
}

}  // namespace
