// The user guide held to the program, fact by fact: every control it names in
// bold is a caption of the window its section shows, every menu path and key
// chord is the menus' or the key handlers', every scripting event and property
// it names is the parser's, every limit it gives is the program's, every
// refusal it quotes is what the program says for the data it gives, and its
// example script, batch file and order file make what it promises.
//
// Each check takes the guide's text and says what in it is not the program's;
// each test runs its check over the guide, which must come out clean, and over
// copies of the guide with one fact changed, which must not.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/APP.h"
#include "batch/LindqvelOrders.h"
#include "framework/app.h"
#include "framework/control.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/menu.h"
#include "framework/qt/qt_views.h"
#include "framework/text.h"
#include "framework/window.h"
#include "output/TIFFModule.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "support/started_program.h"
#include "support/wait.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/BCSelWindow.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/ExportDialogs.h"
#include "ui/LindqvelWindow.h"
#include "ui/PrefsWindow.h"
#include "ui/SetCMYKWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/coupon/Coupon.h"
#include "ui/keyboard/C128Keyboard.h"
#include "ui/payload/PayloadFormats.h"
#include "ui/payload/TelURLWindow.h"
#include "ui/payload/USPSIMEditor.h"
#include "ui/payload/vCardWindow.h"
#include "history/history_support.h"
#include "verify/Verify.h"
#include "guide_text.h"

namespace fs = std::filesystem;

namespace {

using Problems = std::vector<std::string>;

std::string joined(const Problems& p) {
    std::string all;
    for (const std::string& s : p) all += "\n  " + s;
    return all;
}

// A quoted word of an event line, with the escapes the line reader knows.
using vrxtest::history::quoted;

// One changed fact: the guide's text with `from` made `to`, and the words the
// check must then say.
struct Trial {
    const char* from;
    const char* to;
    const char* problem;
};

class Guide : public vrxtest::StartedProgram<> {
protected:
    std::string dir;

    void SetUp() override {
        vrxtest::StartedProgram<>::SetUp();
        APP::buildMenuBar();
        dir = vrxtest::scratchDir("guide");
        chooseFolders(true);
    }
    // The file dialogs choose nothing; the folder dialog the scratch folder, or nothing.
    void chooseFolders(bool scratch) {
        fw::setFileChooser([this, scratch](const fw::FileDialogRequest& r) -> std::optional<fw::FolderItem> {
            if (scratch && r.kind == fw::FileDialogRequest::Kind::Folder) return fw::FolderItem(dir);
            return std::nullopt;
        });
    }
    void TearDown() override {
        fw::setFileChooser(nullptr);
        vrxtest::StartedProgram<>::TearDown();
    }

    // One event line served as the script server serves it; its reply line.
    std::string reply(const std::string& line) const {
        std::string why;
        const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, &why);
        if (!event) return "False (" + why + ")";
        return AEModule::myServeMessage(AEModule::myWriteMessage(*event)).text;
    }

    // The check over the guide comes out clean, and over each trial's copy says
    // the trial's problem.
    void holds(const std::function<Problems(const std::string&)>& check, const std::vector<Trial>& trials) {
        const std::string text = guide::readGuide();
        ASSERT_FALSE(text.empty());
        const Problems problems = check(text);
        EXPECT_TRUE(problems.empty()) << "the guide is not the program's here:" << joined(problems);
        for (const Trial& t : trials) {
            SCOPED_TRACE(std::string(t.from) + " -> " + t.to);
            const size_t at = text.find(t.from);
            ASSERT_NE(at, std::string::npos) << "the guide no longer says \"" << t.from << "\": mend the trial";
            std::string changed = text;
            changed.replace(at, std::string(t.from).size(), t.to);
            const Problems found = check(changed);
            EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                                    [&](const std::string& p) { return p.find(t.problem) != std::string::npos; }))
                << "the check let the changed fact pass; it said:" << joined(found);
        }
    }
};

// ---------------------------------------------------------------------------
// Bold names are captions.

std::string captionOf(const fw::Control& c) {
    if (auto* b = dynamic_cast<const fw::PushButton*>(&c)) return b->caption();
    if (auto* b = dynamic_cast<const fw::BevelButton*>(&c)) return b->caption();
    if (auto* b = dynamic_cast<const fw::CheckBox*>(&c)) return b->caption();
    if (auto* b = dynamic_cast<const fw::RadioButton*>(&c)) return b->caption();
    if (auto* b = dynamic_cast<const fw::GroupBox*>(&c)) return b->caption();
    if (auto* b = dynamic_cast<const fw::StaticText*>(&c)) return b->text();
    return "";
}

// What a window shows as words: its controls' captions and labels, its tabs
// and the rows of its menus, each on one line.
void addCaptions(fw::Window& w, std::set<std::string>& into) {
    for (fw::Control* c : w.controls()) {
        into.insert(guide::oneLine(captionOf(*c)));
        if (auto* tabs = dynamic_cast<fw::TabPanel*>(c))
            for (int64_t i = 0; i < tabs->tabCount(); ++i) into.insert(guide::oneLine(tabs->caption(i)));
        if (auto* menu = dynamic_cast<fw::PopupMenu*>(c))
            for (int64_t i = 0; i < menu->rowCount(); ++i) into.insert(guide::oneLine(menu->list(i)));
    }
}

// The windows each section of the guide shows, by the section's title.
using WindowOf = std::function<fw::Window&()>;
const std::map<std::string, std::vector<std::string>> kSectionWindows = {
    {"The code window", {"CodeWindow"}},
    {"The settings palette", {"WindowTwo"}},
    {"Dimensions", {"WindowTwo"}},
    {"Data", {"WindowTwo", "CodeWindow"}},
    {"Adjustment", {"WindowTwo"}},
    {"The text palette", {"WindowThree"}},
    {"Font", {"WindowThree"}},
    {"Color", {"WindowThree"}},
    {"Symbology specific", {"WindowThree"}},
    {"Txt1 and Txt2", {"WindowThree"}},
    {"Choosing a code type", {"BCSelWindow"}},
    {"The colour editor", {"SetCMYKWindow"}},
    {"The payload editors", {"CodeWindow", "TelURLWindow", "vCardWindow"}},
    {"The Intelligent Mail editor", {"USPSIMEditor"}},
    {"The coupon editor", {"Coupon"}},
    {"The Code 128 keyboard", {"C128Keyboard"}},
    {"Batch processing", {"BatchWindow"}},
    {"The batch data file", {"BatchWindow"}},
    {"Order files", {"LindqvelWindow"}},
    {"The order-file format", {"LindqvelWindow"}},
    {"Preferences", {"PrefsWindow"}},
    {"Saving, opening and exporting", {"jpegWindow", "tiffWindow"}},
};

// The code types whose loading changes what the palettes and the code window
// show (the narrow bar, the 2-D sizes, the segments, the editors' buttons).
const char* const kShowingCodeTypes[] = {"EAN-13",
                                         "Code 39",
                                         "QR Code",
                                         "Data Matrix",
                                         "GS1-Databar Expanded Stacked",
                                         "Intelligent Mail",
                                         "GS1-128",
                                         "GS1-Databar US Coupon",
                                         "ISBN 13"};

class GuideCaptions : public Guide {
protected:
    std::map<std::string, std::set<std::string>> captions;  // by window name

    void SetUp() override {
        Guide::SetUp();
        const std::map<std::string, WindowOf> windows = {
            {"BCSelWindow", []() -> fw::Window& { return BCSelWindow::instance(); }},
            {"SetCMYKWindow", []() -> fw::Window& { return SetCMYKWindow::instance(); }},
            {"TelURLWindow", []() -> fw::Window& { return TelURLWindow::instance(); }},
            {"vCardWindow", []() -> fw::Window& { return vCardWindow::instance(); }},
            {"USPSIMEditor", []() -> fw::Window& { return USPSIMEditor::instance(); }},
            {"Coupon", []() -> fw::Window& { return Coupon::instance(); }},
            {"C128Keyboard", []() -> fw::Window& { return C128Keyboard::instance(); }},
            {"BatchWindow", []() -> fw::Window& { return BatchWindow::instance(); }},
            {"LindqvelWindow", []() -> fw::Window& { return LindqvelWindow::instance(); }},
            {"PrefsWindow", []() -> fw::Window& { return PrefsWindow::instance(); }},
            {"jpegWindow", []() -> fw::Window& { return jpegWindow::instance(); }},
            {"tiffWindow", []() -> fw::Window& { return tiffWindow::instance(); }},
        };
        for (const auto& [name, window] : windows) {
            addCaptions(window(), captions[name]);
            window().Close();
        }
        for (const char* type : kShowingCodeTypes) {
            ASSERT_EQ(reply("set pTNm " + quoted(type)), "True") << type;
            addCaptions(CodeWindow::instance(), captions["CodeWindow"]);
            addCaptions(Module1::Window2(), captions["WindowTwo"]);
            addCaptions(Module1::Window3(), captions["WindowThree"]);
        }
    }

    Problems check(const std::string& text) const {
        Problems problems;
        for (const guide::Section& s : guide::sections(text)) {
            const std::vector<std::string> names = guide::boldNames(s.text);
            if (names.empty()) continue;
            const auto windows = kSectionWindows.find(s.title);
            if (windows == kSectionWindows.end()) {
                problems.push_back("the section \"" + s.title + "\" sets **" + names.front() +
                                   "** in bold but shows no window the test knows");
                continue;
            }
            for (const std::string& name : names) {
                bool found = false;
                for (const std::string& w : windows->second) found = found || captions.at(w).count(name) > 0;
                if (!found)
                    problems.push_back("\"" + s.title + "\": **" + name + "** is no caption of " +
                                       windows->second.front());
            }
        }
        return problems;
    }
};

TEST_F(GuideCaptions, EveryBoldNameIsACaptionOfItsSectionsWindow) {
    holds([this](const std::string& t) { return check(t); },
          {
              {"**Increment\n  amount**", "**Increment\n  step**", "**Increment step** is no caption"},
              {"**Check Now**", "**Check now**", "**Check now** is no caption"},
              {"**Reset All Values**", "**Reset all**", "**Reset all** is no caption"},
          });
}

// ---------------------------------------------------------------------------
// Menu paths.

guide::Menu menuOf(const fw::MenuItem& item) {
    guide::Menu m{item.isSeparator() ? std::string() : fw::ReplaceAll(item.text(), "&", ""), {}};
    for (int64_t i = 0; i < item.count(); ++i) m.items.push_back(menuOf(item.item(i)));
    return m;
}

Problems menuProblems(const std::string& text) {
    return guide::menuPathProblems(guide::prose(text), menuOf(fw::app().menuBar).items);
}

TEST_F(Guide, EveryMenuPathIsTheMenus) {
    holds(menuProblems, {
                            {"Settings > Batch Processing...", "Settings > Batch Run...", "Batch Run..."},
                            {"File > Open..., OpenRecent...", "File > Open..., Open Recent", "Open Recent"},
                            {"Help > VRX4 Help", "Tools > VRX4 Help", "no menu \"Tools\""},
                        });
}

// ---------------------------------------------------------------------------
// Key chords.

struct QtKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
};

std::optional<QtKey> qtKeyOf(const std::string& chord) {
    const guide::Keys k = guide::keysOf(chord);
    static const std::map<std::string, int> named = {{"Tab", Qt::Key_Tab},
                                                     {"Page Down", Qt::Key_PageDown},
                                                     {"Page Up", Qt::Key_PageUp},
                                                     {"Return", Qt::Key_Return},
                                                     {"Enter", Qt::Key_Enter},
                                                     {"Escape", Qt::Key_Escape},
                                                     {"Backspace", Qt::Key_Backspace},
                                                     {"Delete", Qt::Key_Delete},
                                                     {"Home", Qt::Key_Home},
                                                     {"End", Qt::Key_End},
                                                     {"Space", Qt::Key_Space}};
    QtKey q;
    if (const auto n = named.find(k.key); n != named.end())
        q.key = n->second;
    else if (k.key.size() == 1 && std::isalnum(static_cast<unsigned char>(k.key[0])))
        q.key = k.key[0];
    else
        return std::nullopt;
    if (k.ctrl) q.modifiers |= Qt::ControlModifier;
    if (k.shift) q.modifiers |= Qt::ShiftModifier;
    if (k.alt) q.modifiers |= Qt::AltModifier;
    // The window system sends Shift+Tab as Backtab.
    if (q.key == Qt::Key_Tab && k.shift) q.key = Qt::Key_Backtab;
    return q;
}

int programKeyOf(const QtKey& q) {
    return fw::qt::programKey(q.key, q.modifiers, q.key < 128 ? QString(QChar(q.key)) : QString());
}

// What a sentence of the guide says some keys do, and how the program is asked.
struct KeyStatement {
    const char* pattern;  // "%s" stands for the list of chords
    const char* does;
    std::function<std::string(const QtKey&)> tried;  // "" when the key does it, else what it does
};

class GuideKeys : public Guide {
protected:
    std::vector<KeyStatement> statements() {
        return {
            {"In every window %s move between the controls", "move the focus",
             [](const QtKey& q) -> std::string {
                 if (programKeyOf(q) != fw::keys::Tab) return "is no Tab for the windows";
                 const bool back = fw::qt::backwards(q.key, q.modifiers);
                 CodeWindow& cw = CodeWindow::instance();
                 const std::vector<fw::Control*> order = cw.tabOrder();
                 const auto here = std::find(order.begin(), order.end(), &cw.DataField);
                 if (order.size() < 2 || here == order.end()) return "finds no controls to move between";
                 const size_t i = size_t(here - order.begin());
                 fw::Control* next = order.at((i + (back ? order.size() - 1 : 1)) % order.size());
                 cw.DataField.SetFocus();
                 cw.keyPressed(fw::keys::Tab, back);
                 return cw.focus() == next ? "" : "moves the focus elsewhere";
             }},
            {"%s choose the next tab of a palette", "choose the next tab",
             [](const QtKey& q) { return tabStepIs(q, 1); }},
            {", %s the one before", "choose the tab before", [](const QtKey& q) { return tabStepIs(q, -1); }},
            {"%s in the data field draws", "draw",
             [this](const QtKey& q) -> std::string {
                 const int code = programKeyOf(q);
                 if (reply("set pTNm \"EAN-13\"") != "True") return "finds no EAN-13";
                 CodeWindow& cw = CodeWindow::instance();
                 cw.DataField.setText("4006381333931");
                 int pushed = 0;
                 const std::function<void()> draw = cw.DrawButton.Action;
                 cw.DrawButton.Action = [&] {
                     ++pushed;
                     if (draw) draw();
                 };
                 cw.DataField.SetFocus();
                 if (code >= 0) cw.keyPressed(code, false);
                 cw.DrawButton.Action = draw;
                 return pushed > 0 ? "" : "does not draw";
             }},
            {"%s moves from the field to the keys", "move from the Code 128 keyboard's field to its keys",
             [this](const QtKey& q) -> std::string {
                 C128Keyboard* k = subsetAKeyboard();
                 if (!k) return "finds no Code 128 keyboard";
                 k->customdatafield.SetFocus();
                 const int code = programKeyOf(q);
                 if (code >= 0) k->keyPressed(code, fw::qt::backwards(q.key, q.modifiers));
                 return k->focus() && fw::InStrB(k->focus()->name(), "Canvas") == 1 ? "" : "leaves the keys elsewhere";
             }},
            {"on the keys %s presses the key", "press a key of the Code 128 keyboard",
             [this](const QtKey& q) -> std::string {
                 C128Keyboard* k = subsetAKeyboard();
                 if (!k) return "finds no Code 128 keyboard";
                 C128Keyboard::RestoreFrom("", "");
                 k->Canvas12.SetFocus();
                 const int code = programKeyOf(q);
                 if (code >= 0) k->keyPressed(code, false);
                 if (k->customdatafield.text().empty()) return "enters nothing";
                 return k->focus() == &k->Canvas12 ? "" : "leaves the key";
             }},
            {"%s puts the order-file window away", "put the order-file window away",
             [](const QtKey& q) -> std::string {
                 LindqvelWindow& w = LindqvelWindow::instance();
                 w.Show();
                 const int code = programKeyOf(q);
                 if (code >= 0) w.keyPressed(code, false);
                 const bool away = !LindqvelWindow::exists() || !w.visible() || w.minimized();
                 if (LindqvelWindow::exists()) w.Close();
                 return away ? "" : "leaves it where it was";
             }},
        };
    }

    // The Code 128 keyboard of a Subset A design, shown; null when none comes.
    C128Keyboard* subsetAKeyboard() {
        if (reply("set pTNm \"Code 128 Subset A\"") != "True" || !C128Keyboard::exists()) return nullptr;
        C128Keyboard& k = C128Keyboard::instance();
        k.Show();
        return &k;
    }

    static std::string tabStepIs(const QtKey& q, int step) {
        if (fw::qt::tabStep(q.key, q.modifiers) != step) return "is not taken for that by the windows";
        WindowTwo& w2 = Module1::Window2();
        w2.Show();
        const int64_t count = w2.TabPanel1.tabCount(), before = w2.TabPanel1.value();
        if (!w2.switchTab(step > 0)) return "switches no tab";
        return w2.TabPanel1.value() == (before + step + count) % count ? "" : "chooses another tab";
    }

    Problems check(const std::string& text) {
        Problems problems;
        const std::string p = guide::oneLine(guide::prose(text));
        std::vector<std::pair<size_t, size_t>> covered;
        for (const KeyStatement& s : statements()) {
            std::string pattern = s.pattern;
            pattern.replace(pattern.find("%s"), 2, std::string("(") + guide::kChordListPattern + ")");
            const std::regex re(pattern);
            bool said = false;
            for (auto m = std::sregex_iterator(p.begin(), p.end(), re); m != std::sregex_iterator(); ++m) {
                said = true;
                covered.emplace_back(size_t(m->position(1)), size_t(m->position(1) + m->length(1)));
                for (const std::string& chord : guide::chordList((*m)[1])) {
                    const auto q = qtKeyOf(chord);
                    const std::string result = q ? s.tried(*q) : "is no key";
                    if (!result.empty()) problems.push_back(chord + " " + result + " (the guide: " + s.does + ")");
                }
            }
            if (!said) problems.push_back("the guide no longer says which keys " + std::string(s.does));
        }
        // Any other chord is a menu item's shortcut.
        std::set<std::string> shortcuts;
        fw::app().menuBar.forEach([&](fw::MenuItem& m) {
            const std::string& s = m.shortcut();
            if (!s.empty()) shortcuts.insert(s.size() == 1 ? "Ctrl+" + s : s);
        });
        for (const guide::Chord& c : guide::chords(p)) {
            const bool inStatement = std::any_of(covered.begin(), covered.end(), [&](const auto& span) {
                return c.at >= span.first && c.at < span.second;
            });
            if (!inStatement && !shortcuts.count(c.text))
                problems.push_back(c.text + " is no menu shortcut, and no sentence the test knows says what it does");
        }
        return problems;
    }
};

TEST_F(GuideKeys, EveryKeyChordIsTheKeyHandlersOrTheMenus) {
    holds(
        [this](const std::string& t) { return check(t); },
        {
            {"Ctrl+Tab and\nCtrl+Page Down choose", "Ctrl+Tab and\nAlt+Page Down choose", "Alt+Page Down"},
            {"Ctrl+Shift+Tab and Ctrl+Page Up\nthe one before", "Ctrl+Shift+Tab and Ctrl+Page Down\nthe one before",
             "Ctrl+Page Down is not taken"},
            {"Escape puts the\norder-file window away", "Return puts the\norder-file window away", "Return leaves it"},
            {"Tab moves from the field to the keys", "Escape moves from the field to the keys",
             "Escape leaves the keys elsewhere"},
            {"Space or Return presses the key", "Space or Escape presses the key", "Escape enters nothing"},
        });
}

// ---------------------------------------------------------------------------
// Scripting: the events and the properties.

class GuideScripting : public Guide {
protected:
    Problems check(const std::string& text) {
        Problems problems;
        const std::string scripting = guide::oneLine(guide::section(text, "Scripting").text);
        // The event list against the parser's own, which its refusal of an
        // unknown event gives.
        std::string why;
        (void)AEModule::myEventFromWords({"bogus"}, dir, &why);
        std::set<std::string> parsers;
        if (const size_t open = why.rfind('('); open != std::string::npos)
            for (std::string e : fw::SplitB(why.substr(open + 1, why.find(')', open) - open - 1), ", "))
                parsers.insert(fw::Trim(e));
        std::smatch m;
        std::set<std::string> guides;
        if (!std::regex_search(scripting, m, std::regex("The events are (.+?)\\.( |$)"))) {
            problems.push_back("the guide no longer lists the events");
        } else {
            for (const std::string& span : guide::codeSpans(m[1])) {
                std::vector<std::string> words = fw::SplitB(span, " ");
                guides.insert(words.front());
                // The event as the guide writes it, its arguments filled in.
                for (std::string& w : words) {
                    if (w == "FILE") w = "guide-probe.eps";
                    if (w == "NAME") w = "untitled";
                    if (w == "CODE") w = "pTNm";
                    if (w == "VALUE") w = "x";
                }
                std::string refusal;
                if (!AEModule::myEventFromWords(words, dir, &refusal))
                    problems.push_back("`" + span + "` is no event the parser takes: " + refusal);
            }
        }
        for (const std::string& e : parsers)
            if (!guides.count(e)) problems.push_back("the guide's list of events lacks `" + e + "`");
        for (const std::string& e : guides)
            if (!parsers.count(e)) problems.push_back("the guide lists `" + e + "`, which the parser does not");
        // `export` makes no file.
        if (scripting.find("`export` makes no file") != std::string::npos) {
            const std::string r = reply("set pTNm \"EAN-13\""), s = reply("set pCdt 4006381333931");
            const std::string e = reply("export exported.pdf");
            if (r != "True" || s != "True" || e.rfind("False", 0) != 0 || fs::exists(dir + "/exported.pdf"))
                problems.push_back("`export` answered \"" + e + "\"");
        }
        // Every property the guide names, alone or in an event it quotes.
        const std::regex property("^[pjt][A-Z][A-Za-z]{2}$");
        std::set<std::string> named;
        for (const std::string& span : guide::codeSpans(text)) {
            const std::vector<std::string> words = fw::SplitB(span, " ");
            if (std::regex_match(span, property)) named.insert(span);
            if (words.size() >= 2 && (words[0] == "set" || words[0] == "get")) named.insert(words[1]);
        }
        if (named.size() < 5) problems.push_back("the guide names hardly any property");
        named.erase("CODE");  // the event list's placeholder
        for (const std::string& p : named) {
            const std::string r = reply("get " + p);
            if (r.rfind("False", 0) == 0) problems.push_back("`get " + p + "` answers " + r);
            // A set may refuse the value, never the property.
            const std::string s = reply("set " + p + " \"\"");
            if (s.find("Unknown property") != std::string::npos) problems.push_back("`set " + p + "` answers " + s);
        }
        return problems;
    }
};

TEST_F(GuideScripting, EveryEventAndPropertyIsTheParsers) {
    holds([this](const std::string& t) { return check(t); },
          {
              {"`save FILE`, `export FILE`,", "`save FILE`,", "lacks `export`"},
              {"`pMag` the\nmagnification", "`pMgn` the\nmagnification", "`get pMgn` answers"},
              {"`tiff FILE`, `get CODE`", "`tiff FILE`, `print FILE`, `get CODE`", "`print FILE` is no event"},
          });
}

// ---------------------------------------------------------------------------
// Limits.

// The numbers of a list in words ("0, 5, 9 or 11").
std::set<int> numbersOf(const std::string& list) {
    std::set<int> out;
    const std::regex number("[0-9]+");
    for (auto m = std::sregex_iterator(list.begin(), list.end(), number); m != std::sregex_iterator(); ++m)
        out.insert(std::stoi(m->str()));
    return out;
}

std::string listed(const std::set<int>& numbers) {
    std::string s;
    for (int n : numbers) s += (s.empty() ? "" : ", ") + std::to_string(n);
    return s;
}

// A limit the guide gives: the pattern that finds it (its numbers in the
// groups) and what the program answers when asked (the same numbers, as text).
struct Limit {
    const char* what;
    const char* pattern;
    std::function<std::string()> program;
};

class GuideLimits : public Guide {
protected:
    std::map<std::string, std::string> asked;  // the program's answers, asked once

    // The least resolution the export dialog takes.
    template <class Dialog>
    static std::string dialogFloor() {
        auto takes = [](int dpi) {
            Dialog& d = Dialog::instance();
            d.Show();
            d.resolutionField.setText(std::to_string(dpi));
            d.okButton.Push();
            const bool taken = !Dialog::exists();
            if (Dialog::exists()) d.Close();
            return taken;
        };
        for (int dpi : {100, 150, 200, 250, 299, 300, 301, 400})
            if (takes(dpi)) return std::to_string(dpi);
        return "none";
    }

    // The values of `candidates` that `takes` takes.
    static std::string taken(const std::vector<int>& candidates, const std::function<bool(int)>& takes) {
        std::set<int> out;
        for (int c : candidates)
            if (takes(c)) out.insert(c);
        return listed(out);
    }

    std::vector<Limit> limits() {
        const std::string im20 = "01234567094987654321";
        return {
            {"the export resolution's floor", R"(\*\*Resolution:\*\* dots per inch, ([0-9]+) at least)",
             [] {
            const std::string jpeg = dialogFloor<jpegWindow>(), tiff = dialogFloor<tiffWindow>();
            return jpeg == tiff ? jpeg : "JPEG " + jpeg + ", TIFF " + tiff;
             }},
            {"the JPEG quality",
             R"(\*\*Quality:\*\* \(JPEG\) the JPEG quality of the preferences, from ([0-9]+) to ([0-9]+))",
             [] {
            const fw::Slider& s = jpegWindow::instance().qualitySlider;
            const std::string r = listed({int(s.minimum()), int(s.maximum())});
            jpegWindow::instance().Close();
            return r;
             }},
            {"the wide-to-narrow ratio", R"(\*\*Wide/Narrow Ratio\*\*: [^*]*?from ([0-9]+) to ([0-9]+))",
             [this] {
            reply("set pTNm \"Code 39\"");
            std::set<int> whole;
            for (double r : {1.0, 1.99, 2.0, 2.5, 3.0, 3.01, 4.0})
                if (reply("set pWNR " + fw::StrPrecise(r)) == "True" && r == std::floor(r)) whole.insert(int(r));
            const bool edges =
                reply("set pWNR 1.99").rfind("False", 0) == 0 && reply("set pWNR 3.01").rfind("False", 0) == 0;
            return edges ? listed(whole) : "beyond " + listed(whole);
             }},
            {"the segments of a row", R"(\*\*Segments Wide\*\* of a row, an even number from ([0-9]+) to ([0-9]+))",
             [this] {
            reply("set pTNm \"GS1-Databar Expanded Stacked\"");
            reply("set pCdt \"(01)09501101530003(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRST\"");
            const std::string even = taken({0, 1, 2, 3, 18, 19, 20, 21, 22},
                                           [this](int n) { return reply("set pSeg " + std::to_string(n)) == "True"; });
            return even == "2, 18, 20" ? "2, 20" : even;
             }},
            {"the batch's resolution", R"(\(\*\*D\.P\.I\.\*\*, ([0-9]+) to ([0-9]+)\))",
             [this] {
            // A resolution taken asks for the folder, where the run ends.
            chooseFolders(false);
            BatchWindow::ShowFromMenu();
            BatchWindow& w = BatchWindow::instance();
            w.IncRB.setValue(true);
            for (int64_t r = 0; r < w.ExpFileTypeMenu.rowCount(); ++r)
                if (w.ExpFileTypeMenu.list(r) == "JPEG") w.ExpFileTypeMenu.setListIndex(r);
            const std::string r = taken({299, 300, 3000, 3001}, [&w](int dpi) {
                fw::clearShownMessages();
                w.DPIField.setText(std::to_string(dpi));
                w.RunButton.Push();
                for (const auto& m : fw::shownMessages())
                    if (m.message.find("D.P.I.") != std::string::npos) return false;
                return true;
            });
            w.Close();
            chooseFolders(true);
            return r;
             }},
            {"the code kind of an order line", R"(the code kind: ([0-9]+) to ([0-9]+) letters and digits)",
             [] {
            std::set<int> lengths;
            for (int n = 1; n <= 10; ++n)
                if (LindqvelOrders::myCodeKindIsValid(std::string(size_t(n), 'E'))) lengths.insert(n);
            if (lengths.empty()) return std::string("none");
            return listed({*lengths.begin(), *lengths.rbegin()});
             }},
            {"the order line's fields that may be left out",
             R"(\| ([0-9]+) \| [^|\n]*\(may be left out\)[^|\n]*\|\n\| ([0-9]+) \| [^|\n]*\(may be left out\))",
             [] {
            // A general line of ten fields, cut short field by field.
            const std::vector<std::string> all = {"ER", "100", "4006381333931", "", "15", "26", "0", "x", "t", "True"};
            std::set<int> optional;
            for (size_t n = all.size(); n >= 1; --n) {
                LindqvelOrders::OrderLine line{1, std::vector<std::string>(all.begin(), all.begin() + long(n))};
                std::string error;
                if (!LindqvelOrders::myReadLine(line, "", &error)) break;
                if (n < all.size()) optional.insert(int(n) + 1);
            }
            return listed(optional);
             }},
            {"the Intelligent Mail data",
             R"(Intelligent Mail data is the ([0-9]+)-digit tracking code and a routing code of ([0-9, or]+) digits)",
             [this, im20] {
            reply("set pTNm \"Intelligent Mail\"");
            const std::string zips = taken({0, 1, 4, 5, 6, 8, 9, 10, 11, 12}, [&](int n) {
                return Module1::IMFieldCheck(im20 + std::string(size_t(n), '1')).empty();
            });
            return std::to_string(Module1::MinChars) + ", " + zips;
             }},
            {"the Intelligent Mail editor's fields",
             R"(\*\*Barcode Identifier\*\* \(([0-9]+) digits, the second ([0-9]) to ([0-9])\), \*\*Service Type Identifier\*\* \(([0-9]+) digits\), \*\*Mailer Identifier\*\* \(([0-9]+ or [0-9]+) digits\), \*\*Serial Number\*\* \(([0-9]+ or [0-9]+) digits: together with the Mailer Identifier ([0-9]+) digits\) and \*\*Delivery Point ZIP Code\*\* \(([0-9, or]+) digits\))",
             [] {
            auto ok = [](const std::string& id, const std::string& service, const std::string& mailer,
                         const std::string& serial, const std::string& zip) {
                return payload::imFieldCheck(id, service, mailer, serial, zip).empty();
            };
            const std::string mailer6 = "567094", serial9 = "987654321";
            auto digits = [](int n) { return std::string(size_t(n), '1'); };
            std::set<int> idLengths, second, service, mailer, serial, zip;
            for (int n = 1; n <= 4; ++n)
                if (ok(digits(n - 1) + "0", "234", mailer6, serial9, "")) idLengths.insert(n);
            for (int d = 0; d <= 9; ++d)
                if (ok("0" + std::to_string(d), "234", mailer6, serial9, "")) second.insert(d);
            for (int n = 1; n <= 5; ++n)
                if (ok("01", digits(n), mailer6, serial9, "")) service.insert(n);
            int together = 0;
            for (int m = 1; m <= 10; ++m)
                for (int s = 1; s <= 10; ++s)
                    if (ok("01", "234", (m == 9 ? "9" : "5") + digits(m - 1), digits(s), "")) {
                        mailer.insert(m);
                        serial.insert(s);
                        together = together == 0 || together == m + s ? m + s : -1;
                    }
            for (int n = 0; n <= 12; ++n)
                if (ok("01", "234", mailer6, serial9, digits(n))) zip.insert(n);
            const int firstId = idLengths.empty() ? 0 : *idLengths.begin();
            return std::to_string(firstId) + ", " + std::to_string(*second.begin()) + ", " +
                   std::to_string(*second.rbegin()) + ", " + listed(service) + ", " + listed(mailer) + ", " +
                   listed(serial) + ", " + std::to_string(together) + ", " + listed(zip);
             }},
            };
    }

    Problems check(const std::string& text) {
        Problems problems;
        const std::string p = guide::oneLine(text);
        for (const Limit& l : limits()) {
            std::smatch m;
            // The guide's own words on one line, its table rows on theirs.
            const bool table = std::string(l.pattern).find("\\n") != std::string::npos;
            const std::string& where = table ? text : p;
            if (!std::regex_search(where, m, std::regex(l.pattern))) {
                problems.push_back("the guide no longer gives " + std::string(l.what));
                continue;
            }
            std::string guides;
            for (size_t g = 1; g < m.size(); ++g) {
                const std::set<int> numbers = numbersOf(m[g]);
                guides += (guides.empty() ? "" : ", ") + listed(numbers);
            }
            if (!asked.count(l.what)) asked[l.what] = l.program();
            if (guides != asked.at(l.what))
                problems.push_back(std::string(l.what) + ": the guide gives " + guides + ", the program " +
                                   asked.at(l.what));
        }
        return problems;
    }
};

TEST_F(GuideLimits, EveryLimitIsTheProgramsOwn) {
    holds([this](const std::string& t) { return check(t); },
          {
              {"dots per inch, 300 at least", "dots per inch, 200 at least",
               "the export resolution's floor: the guide gives 200, the program 300"},
              {"(**D.P.I.**, 300 to 3000)", "(**D.P.I.**, 300 to 2400)", "the batch's resolution"},
              {"Delivery Point ZIP Code** (0, 5, 9 or 11", "Delivery Point ZIP Code** (0, 5 or 9",
               "the Intelligent Mail editor's fields"},
              {"the code kind: 2 to 8 letters", "the code kind: 2 to 10 letters", "the code kind of an order line"},
          });
}

// ---------------------------------------------------------------------------
// The refusals.

class GuideRefusals : public Guide {
protected:
    // What the design has besides its code type before an example is tried;
    // false when the guide's words are none the test knows.
    bool qualify(const std::string& qualifier) {
        if (qualifier.empty()) return true;
        if (qualifier == "with Check Digit on Auto-correct") return reply("set pChk auto-correct") == "True";
        if (qualifier == "with the hyphenation check on") {
            ISBNModule::CheckHyphenation = true;
            return true;
        }
        std::smatch m;
        if (std::regex_match(qualifier, m, std::regex("with the data (\\S+)")))
            return reply("set pCdt " + quoted(m[1])) == "True";
        return false;
    }

    Problems check(const std::string& text) {
        Problems problems;
        const std::vector<guide::Refusal> refusals = guide::refusals(text);
        if (refusals.size() < 5) problems.push_back("the guide quotes hardly any refusal");
        for (const guide::Refusal& r : refusals) {
            if (std::none_of(r.examples.begin(), r.examples.end(), [](const guide::Example& e) { return e.refused; }))
                problems.push_back("`" + r.message + "`: the guide gives no data it comes for");
            for (const guide::Example& e : r.examples) {
                const std::string where =
                    "\"" + e.codeType + "\"" + (e.qualifier.empty() ? "" : " " + e.qualifier) + ", `" + e.input + "`";
                const bool checkWasOn = ISBNModule::CheckHyphenation;
                reply("new");
                const std::string loaded = reply("set pTNm " + quoted(e.codeType));
                if (loaded != "True") {
                    problems.push_back(where + ": no such code type (" + loaded + ")");
                    continue;
                }
                if (!qualify(e.qualifier)) {
                    problems.push_back(where + ": the test knows no design \"" + e.qualifier + "\"");
                    continue;
                }
                const bool event = e.input.rfind("set ", 0) == 0 || e.input.rfind("get ", 0) == 0;
                const std::string answer = reply(event ? e.input : "set pCdt " + quoted(e.input));
                ISBNModule::CheckHyphenation = checkWasOn;
                if (e.refused) {
                    const bool refusal = answer.size() > 8 && answer.rfind("False (", 0) == 0 && answer.back() == ')';
                    const std::string reason = refusal ? answer.substr(7, answer.size() - 8) : "";
                    if (!refusal || !guide::saysMessage(reason, r.message))
                        problems.push_back(where + " is answered " + answer + ", not `" + r.message + "`");
                    // Each line of the preview once, as the window shows it.
                    const std::vector<std::string> lines = fw::SplitB(reason, "; ");
                    if (std::set<std::string>(lines.begin(), lines.end()).size() != lines.size())
                        problems.push_back(where + " is answered with a line twice: " + answer);
                } else {
                    const std::string saved = reply("save drawn.eps");
                    if (answer != "True" || saved != "True")
                        problems.push_back(where + " is not drawn: " + answer + ", the save " + saved);
                }
            }
        }
        return problems;
    }
};

TEST_F(GuideRefusals, EveryQuotedRefusalIsWhatTheProgramSaysForItsData) {
    holds([this](const std::string& t) { return check(t); },
          {
              {"Put a 0 in front. For \"ITF-Variable\", `12345` is refused and\n  `012345` drawn.",
               "Put a 1 in front. For \"ITF-Variable\", `12345` is refused and\n  `12345` drawn.",
               "`12345` is not drawn"},
              {"`The first and last characters must be A, B, C or D`", "`The first and last characters must be A or B`",
               "is answered False"},
              {"Check Digit on Auto-correct, `400638133393` is refused too.",
               "Check Digit on Auto-correct, `400638133393` is drawn.", "`400638133393` is not drawn"},
          });
}

}  // namespace
