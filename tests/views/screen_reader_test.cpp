// What a screen reader reads and sets is what the program holds, tried
// through the screen readers' own bus as Orca meets the program: the program's
// windows on an X server of the test's own, with a session bus and the screen
// readers' bus (at-spi2-core), and a screen reader's side (screen_reader.py,
// through pyatspi) reading and working every window of the table of scenes.
// Every object a screen reader stops at is named, a menu says its label and
// the row it shows, a number its value within its range, a radio button its
// label once; and every action, a row chosen, a number set and a text
// replaced over the bus leave the program (what its windows show, its undo
// and the document a save would write) as the click or the typing that does
// the same.
//
// The windows run in children of this test program, a group of the scenes
// each; where no X server, bus or pyatspi is at hand the test says so and
// skips.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/labels.h"
#include "framework/qt/qt_views.h"
#include "framework/text.h"
#include "framework/window.h"
#include "support/session_bus.h"
#include "support/wait.h"
#include "views/pointer_input.h"
#include "views/window_scenes.h"

extern char** environ;

namespace {

using namespace vrxtest::scenes;
namespace fs = std::filesystem;

// The scenes are shared among this many children, each one's program
// started afresh: a child takes every kGroups-th scene.
constexpr int kGroups = 6;
const char* const kGroupVariable = "VRX_SCREEN_READER_GROUP";
const char* const kLauncher = "/usr/libexec/at-spi-bus-launcher";
// Debian's own Python, the one with pyatspi (a python3 earlier on the PATH may
// be another).
const char* const kPython = "/usr/bin/python3";

std::string script() { return std::string(VRX_SOURCE_DIR) + "/tests/views/screen_reader.py"; }

// Debian's Python started with `args` after its name, the files set up as
// `files` says; its process id, or -1.
pid_t python(std::vector<std::string> args, const posix_spawn_file_actions_t* files) {
    args.insert(args.begin(), kPython);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    return ::posix_spawn(&pid, "/usr/bin/python3", files, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// Whether Debian's Python reads the screen readers' bus (has pyatspi).
bool pythonHasPyatspi() {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const pid_t pid = python({script(), "--check"}, &files);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Why the screen readers' bus cannot be tried here; "" when it can.
std::string whyNot() {
    if (::access(kLauncher, X_OK) != 0)
        return std::string(kLauncher) + " is missing (scripts/setup installs at-spi2-core)";
    if (!pythonHasPyatspi()) return std::string(kPython) + " has no pyatspi (scripts/setup installs python3-pyatspi)";
    return "";
}

// ---------------------------------------------------------------- the bus

// The screen reader's side: screen_reader.py, asked one request at a time
// while this process's event loop serves what it asks of the program.
class Bus {
public:
    ~Bus() { stop(); }
    // Empty once the script has found the program on the bus.
    std::string start() {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return "no pipe";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, in[0], 0);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        pid_ = python({script(), std::to_string(::getpid())}, &files);
        posix_spawn_file_actions_destroy(&files);
        ::close(in[0]);
        ::close(out[1]);
        to_ = in[1];
        from_ = out[0];
        ::fcntl(from_, F_SETFL, O_NONBLOCK);
        if (pid_ < 0) return "the screen reader's side could not be started";
        const QJsonObject ready = reply();
        return ready.value("ready").toBool() ? "" : str(ready.value("error").toString());
    }
    void stop() {
        if (to_ >= 0) ::close(to_);
        to_ = -1;
        if (from_ >= 0) ::close(from_);
        from_ = -1;
        vrxtest::endProcess(pid_, 30);
    }
    QJsonObject ask(const QJsonObject& request) {
        const QByteArray line = QJsonDocument(request).toJson(QJsonDocument::Compact) + "\n";
        if (to_ < 0 || ::write(to_, line.constData(), size_t(line.size())) != line.size())
            return {{"error", "the screen reader's side is gone"}};
        return reply();
    }

private:
    // Its answer, waited for with the event loop running: the program serves
    // every call the script makes.
    QJsonObject reply() {
        bool ended = false;
        vrxtest::waitUntil([&] {
            char c[65536];
            ssize_t n;
            while ((n = ::read(from_, c, sizeof c)) > 0) buffer_.append(c, size_t(n));
            if (n == 0) ended = true;
            return ended || buffer_.find('\n') != std::string::npos;
        });
        const size_t end = buffer_.find('\n');
        if (end == std::string::npos) return {{"error", ended ? "the screen reader's side ended" : "no answer"}};
        const std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
    }

    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buffer_;
};

Bus& bus() {
    static Bus b;
    return b;
}

// Where the bus finds an object of this process's accessibility tree.
QString pathOf(QAccessibleInterface* a) {
    return "/org/a11y/atspi/accessible/" + QString::number(QAccessible::uniqueId(a));
}

// Where the bus finds an object: its window, the indexes of the children
// down to it, and its own path.
QJsonObject where(QAccessibleInterface* a) {
    // A list's cell by its table, its row and its column, as a screen
    // reader reaches it.
    if (QAccessibleTableCellInterface* cell = a->tableCellInterface())
        if (QAccessibleInterface* table = cell->table()) {
            QJsonObject at = where(table);
            at.insert("cell", QJsonArray{cell->rowIndex(), cell->columnIndex()});
            return at;
        }
    QJsonArray route;
    QAccessibleInterface* at = a;
    while (at && at->parent() && at->parent()->role() != QAccessible::Application) {
        // The child the bus reaches by each index (a tree's own index of a
        // cell counts its header otherwise).
        QAccessibleInterface* parent = at->parent();
        int index = parent->indexOfChild(at);
        if (parent->child(index) != at)
            for (int i = 0; i < parent->childCount(); ++i)
                if (parent->child(i) == at) index = i;
        route.prepend(index);
        at = parent;
    }
    return {{"window", at ? pathOf(at) : QString()}, {"route", route}, {"path", pathOf(a)}};
}

QJsonObject ask(const QString& op, QAccessibleInterface* a, const char* key = nullptr, const QJsonValue& v = {}) {
    QJsonObject request = where(a);
    request.insert("op", op);
    const QString path = request.contains("cell") ? pathOf(a) : request.value("path").toString();
    if (key) request.insert(key, v);
    const QJsonObject r = bus().ask(request);
    EXPECT_FALSE(r.contains("error")) << str(op) << " " << str(path) << ": " << str(r.value("error").toString());
    return r;
}

// A screen reader's actions over the bus.
Reader overTheBus() {
    return {[](QAccessibleInterface* a, const QString& action) { ask("act", a, "action", action); }};
}

// ---------------------------------------------------------------- reading

std::vector<std::string> strings(const QJsonValue& v) {
    std::vector<std::string> out;
    for (const QJsonValue& s : v.toArray()) out.push_back(str(s.toString()));
    return out;
}
bool has(const QJsonObject& o, const char* state) {
    const std::vector<std::string> states = strings(o.value("states"));
    return std::find(states.begin(), states.end(), state) != states.end();
}

// Two texts a screen reader takes for one (Orca speaks only one of them).
bool redundant(std::string a, std::string b) {
    const auto plain = [](std::string s) {
        s = fw::Trim(s);
        while (!s.empty() && (s.back() == ':' || s.back() == ' ')) s.pop_back();
        return fw::Lowercase(s);
    };
    return plain(a) == plain(b);
}

// What a screen reader says an object is: its label and its name, each once.
std::string spoken(const QJsonObject& o) {
    const std::vector<std::string> labels = strings(o.value("labels"));
    const std::string label = labels.empty() ? "" : fw::Trim(labels.front());
    const std::string name = fw::Trim(str(o.value("name").toString()));
    if (label.empty() || redundant(label, name)) return name.empty() ? label : name;
    return name.empty() ? label : label + " " + name;
}

// What the window's objects say over the bus, by their paths.
std::map<std::string, QJsonObject> objectsOf(fw::Window& w) {
    std::map<std::string, QJsonObject> out;
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(fw::qt::widgetOf(w));
    if (!top) return out;
    for (const QJsonValue& o : ask("window", top).value("objects").toArray())
        out[str(o.toObject().value("path").toString())] = o.toObject();
    return out;
}

// Everything a screen reader reads of a window: every object it can stop at
// named, each once and on one line; the menus by their label and the row
// they show; the number fields and sliders within their ranges (an empty
// field too, and one greyed), of one value only where they take no other; the radio buttons not tied to their label,
// which a screen reader reads as their group's.
void readsWhatItHolds(fw::Window& w) {
    const std::map<std::string, QJsonObject> objects = objectsOf(w);
    ASSERT_FALSE(objects.empty()) << "the window is not on the bus";
    std::map<std::string, std::vector<const QJsonObject*>> said;
    for (const auto& [path, o] : objects) {
        if (!has(o, "showing")) continue;
        const std::string role = str(o.value("role").toString()), what = spoken(o);
        SCOPED_TRACE(role + " \"" + what + "\" " + path);
        // (A list's cells are its data, told apart by their rows and columns.)
        if (has(o, "focusable") && has(o, "enabled") && role != "table cell") {
            EXPECT_FALSE(what.empty()) << "a " << role << " a screen reader stops at says nothing";
            if (!what.empty()) said[what].push_back(&o);
        }
        EXPECT_EQ(what.find_first_of("\r\n"), std::string::npos) << "said on more than one line";
        // (A busy bar, of no range, has no value to tell.)
        if (o.contains("value") && !(role == "progress bar" && o.value("value").toObject().value("least") ==
                                                                   o.value("value").toObject().value("most"))) {
            const QJsonObject v = o.value("value").toObject();
            const double now = v.value("now").toDouble(), least = v.value("least").toDouble(),
                         most = v.value("most").toDouble();
            EXPECT_TRUE(now >= least && now <= most) << "at " << now << " in " << least << " to " << most;
            if (has(o, "editable")) EXPECT_LT(least, most) << "takes one value only, yet is editable";
        }
        if (role == "radio button") EXPECT_TRUE(strings(o.value("labels")).empty()) << "tied to a label";
    }
    // No two stops say the same, but where one label says it for both (two
    // "Style" menus, each after its own "Style"; a box and the field it
    // switches on, the label between them), one holds the other (the tabs
    // say the tab that shows) or one is a menu that says, after its label,
    // what the field it names holds ("Item 1 Tel").
    const auto holds = [](const QJsonObject& a, const QJsonObject& b) {
        const std::vector<std::string> labels = strings(a.value("labels"));
        return a.value("children").toArray().contains(b.value("path")) ||
               (!labels.empty() && redundant(labels.front(), spoken(b))) ||
               (a.value("role") == "combo box" && !labels.empty() && b.value("role") != "combo box");
    };
    for (const auto& [what, stops] : said)
        for (size_t i = 1; i < stops.size(); ++i) {
            const QJsonObject& x = *stops.front();
            const QJsonObject& y = *stops.at(i);
            EXPECT_TRUE(
                (!strings(x.value("labels")).empty() && strings(x.value("labels")) == strings(y.value("labels"))) ||
                holds(x, y) || holds(y, x))
                << "a " << str(x.value("role").toString()) << " and a " << str(y.value("role").toString())
                << " both say \"" << what << "\"";
        }

    const fw::Labels labels(w);
    for (const fw::Control* c : w.controls()) {
        QWidget* widget = fw::qt::widgetOf(*c);
        if (c->kind() != fw::ControlKind::PopupMenu || !c->effectivelyVisible() || !widget || !widget->isVisible())
            continue;
        SCOPED_TRACE(c->name());
        const auto o = objects.find(str(pathOf(QAccessible::queryAccessibleInterface(widget))));
        ASSERT_NE(o, objects.end()) << "not on the bus";
        // Its label, then the row it shows; a label, not the sentence of its
        // help tag.
        const std::string label = lineOf(labels.nameOf(*c)), row = lineOf(static_cast<const fw::PopupMenu*>(c)->text());
        EXPECT_NE(label, lineOf(c->helpTag())) << "labelled by its help tag";
        EXPECT_EQ(spoken(o->second), row.empty() || redundant(row, label) ? label : label + " " + row);
    }
}

// The window with every box it shows clicked the other way (what a box
// shows or frees is read too: a field of a fixed length), and back.
void withEveryBoxTurned(fw::Window& w, const std::function<void()>& then) {
    std::vector<QWidget*> turned;
    for (fw::Control* c : w.controls()) {
        QWidget* widget = fw::qt::widgetOf(*c);
        if (c->kind() != fw::ControlKind::CheckBox || !c->effectivelyVisible() || !c->effectivelyEnabled() || !widget ||
            !widget->isVisible())
            continue;
        vrxtest::pointer::click(widget);
        turned.push_back(widget);
    }
    settle();
    then();
    for (auto it = turned.rbegin(); it != turned.rend(); ++it)
        if ((*it)->isVisible() && (*it)->isEnabled()) vrxtest::pointer::click(*it);
    settle();
}

// ---------------------------------------------------------------- setting

// The keys into a field as a click puts them there, its text typed over and
// the field left with Tab, as a user types a value.
std::function<void()> typeOver(fw::TextField& f, const std::string& text) {
    return [&f, text] {
        QWidget* widget = fw::qt::widgetOf(f);
        ASSERT_NE(widget, nullptr);
        f.SetFocus();
        f.selectAll();
        QTest::keyClicks(widget, QString::fromStdString(text));
        QTest::keyClick(widget, Qt::Key_Tab);
    };
}

// The values a number field is set to: a step within its range, and one
// past each end.
std::vector<double> valuesFor(const QJsonObject& value) {
    const double now = value.value("now").toDouble(), least = value.value("least").toDouble(),
                 most = value.value("most").toDouble(), step = value.value("step").toDouble();
    std::vector<double> out;
    const double inside = now + step <= most ? now + step : now - step;
    if (inside >= least && inside <= most && inside != now) out.push_back(inside);
    out.push_back(most + std::max(step, 1.0) * 10);
    if (least > 0) out.push_back(std::max(0.0, least - std::max(step, 1.0) * 10));
    return out;
}

// The trials over the bus beyond the actions: a menu's row chosen by its
// row's actions as a click chooses it, a number set as it is typed, a text
// replaced as it is typed.
std::vector<Trial> settingsOf(fw::Window& w, fw::Control& c) {
    std::vector<Trial> out = trialsOf(w, c, overTheBus());
    QWidget* widget = fw::qt::widgetOf(c);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    if (c.kind() == fw::ControlKind::PopupMenu) {
        auto* combo = static_cast<QComboBox*>(widget);
        const int shown = combo->currentIndex(), other = (shown + 1) % std::max(1, combo->count());
        if (combo->count() < 2 || shown < 0) return out;
        QAccessibleInterface* list = a->child(0);
        QAccessibleInterface* row = list ? list->child(other) : nullptr;
        if (!row) {
            ADD_FAILURE() << c.name() << ": its list has no row " << other;
            return out;
        }
        const auto choose = [combo](int r) { return [combo, r] { vrxtest::pointer::chooseRow(combo, r); }; };
        for (const char* action : {"Press", "Toggle"})
            out.push_back({std::string("row ") + std::to_string(other) + " chosen by its " + action, choose(other),
                           [row, action] { ask("act", row, "action", action); }, choose(shown)});
        return out;
    }
    if (c.kind() != fw::ControlKind::TextField) return out;
    auto& f = static_cast<fw::TextField&>(c);
    const QJsonObject o = ask("read", a);
    if (!has(o, "editable")) return out;
    const std::string before = f.text();
    if (o.contains("value")) {
        for (const double v : valuesFor(o.value("value").toObject())) {
            const std::string typed = fw::StrExact(v);
            Trial t{"the value " + typed + " set", typeOver(f, typed), [a, v] { ask("setvalue", a, "value", v); },
                    typeOver(f, before)};
            t.mustComeBack = false;
            out.push_back(t);
        }
        return out;
    }
    // A text replaced: the field's text with a digit more.
    const std::string longer = before + "7";
    Trial t{"its text replaced", typeOver(f, longer),
            [a, longer] { ask("settext", a, "text", QString::fromStdString(longer)); }, typeOver(f, before)};
    t.mustComeBack = false;
    out.push_back(t);
    return out;
}

// ---------------------------------------------------------------- the children

// One group of the scenes in a program of its own: started by ScreenReader.*.
TEST(ScreenReaderChild, Group) {
    const char* group = std::getenv(kGroupVariable);
    if (!group) GTEST_SKIP() << "run by ScreenReader.*";
    // A screen reader's side gone must fail a request, not end this program.
    ::signal(SIGPIPE, SIG_IGN);
    windowsUp();
    const std::string why = bus().start();
    ASSERT_EQ(why, "") << "the screen reader never found the program";
    windowsDown();
    // VRX_SCREEN_READER_SCENE tries the one scene of that id.
    const char* only = std::getenv("VRX_SCREEN_READER_SCENE");
    for (size_t i = size_t(std::atoi(group)); i < scenes().size(); i += kGroups) {
        const Scene& scene = scenes().at(i);
        if (only && scene.id != only) continue;
        SCOPED_TRACE(scene.id);
        windowsUp();
        fw::Window& w = scene.open();
        settle();
        if (!w.visible()) {
            ADD_FAILURE() << "the window is not shown";
        } else {
            readsWhatItHolds(w);
            withEveryBoxTurned(w, [&] {
                SCOPED_TRACE("every box turned");
                readsWhatItHolds(w);
            });
            tryEveryControl(w, settingsOf);
        }
        windowsDown();
    }
    bus().stop();
}

// ---------------------------------------------------------------- the test

class ScreenReader : public ::testing::TestWithParam<int> {};

// Whether this program runs other tests too (Whole.views): the windows here
// run in programs of their own, so a run among the others shares nothing a
// test could leave, and only adds minutes.
bool amongOthers() {
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(i);
        if (suite.test_to_run_count() > 0 && std::string(suite.name()).find("ScreenReader") == std::string::npos)
            return true;
    }
    return false;
}

TEST_P(ScreenReader, ReadsAndSetsWhatTheProgramHolds) {
    if (amongOthers()) GTEST_SKIP() << "runs alone: its windows run in programs of their own";
    if (const std::string why = whyNot(); !why.empty()) GTEST_SKIP() << "no screen readers' bus here: " << why;
    vrxtest::VirtualScreen screen;
    if (const std::string why = screen.start(); !why.empty()) GTEST_SKIP() << "no X server here: " << why;
    vrxtest::SessionBus session;
    if (const std::string why = session.start(); !why.empty()) GTEST_SKIP() << "no session bus here: " << why;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        const std::string name = v.substr(0, v.find('='));
        if (name != "QT_QPA_PLATFORM" && name != "DISPLAY" && name != "WAYLAND_DISPLAY" &&
            name != "QT_LINUX_ACCESSIBILITY_ALWAYS_ON" && name != kGroupVariable)
            env.push_back(v);
    }
    env = session.into(std::move(env));
    env.push_back("DISPLAY=" + screen.display());
    env.push_back("QT_QPA_PLATFORM=xcb");
    // The bridge on, as a screen reader running turns it on.
    env.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
    env.push_back(std::string(kGroupVariable) + "=" + std::to_string(GetParam()));
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string(), filter = "--gtest_filter=ScreenReaderChild.Group";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed (its output is above)";
}

INSTANTIATE_TEST_SUITE_P(Groups, ScreenReader, ::testing::Range(0, kGroups));

}  // namespace
