// A press in a list box, made with synthesised Qt mouse events on its rows area:
// the list hears it before a row is chosen, also below the last row, and a
// claimed press chooses nothing. The update offer window clears its choice on
// any press, so a press below the rows leaves Download disabled.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/qt/qt_views.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "ui/DownloadWindows.h"
#include "update/UpdateModule.h"
#include "views/pointer_input.h"

namespace {

using vrxtest::pointer::click;

struct ListForm : fw::Window {
    fw::ListBox List{this, "List"};
    std::vector<std::string> log;
    bool claim = false;
    ListForm() : fw::Window("ListForm") {
        visibleAtOpen = false;
        setBounds(40, 40, 300, 200);
        List.setBounds(10, 10, 280, 180);
        List.addRow("one");
        List.addRow("two");
        List.MouseDown = [this](int, int) {
            log.push_back("down " + std::to_string(List.listIndex()));
            return claim;
        };
        List.CellClick = [this](int64_t row, int, int, int) {
            log.push_back("cell " + std::to_string(row));
            return false;
        };
    }
};

QPoint rowPoint(QTreeWidget* tree, int row) { return tree->visualItemRect(tree->topLevelItem(row)).center(); }
QPoint belowRows(QTreeWidget* tree) { return QPoint(20, tree->viewport()->height() - 5); }

class ListPress : public ::testing::Test {
protected:
    void SetUp() override { fw::setViewsEnabled(true); }
    void TearDown() override {
        fw::destroyAllWindows();
        fw::setViewsEnabled(false);
    }
};

TEST_F(ListPress, ThePressComesFirstEvenBelowTheRows) {
    struct Case {
        bool claim, onRow;
        std::vector<std::string> log;
        int64_t index;
    };
    const Case cases[] = {
        {false, true, {"down -1", "cell 1"}, 1},
        {false, false, {"down -1"}, -1},
        {true, true, {"down -1"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.claim ? "claimed" : "not claimed") + (c.onRow ? ", on a row" : ", below"));
        ListForm f;
        f.claim = c.claim;
        f.Show();
        auto* tree = qobject_cast<QTreeWidget*>(fw::qt::widgetOf(f.List));
        ASSERT_NE(tree, nullptr);
        click(tree->viewport(), c.onRow ? rowPoint(tree, 1) : belowRows(tree));
        fw::processEvents(0);
        EXPECT_EQ(f.log, c.log);
        EXPECT_EQ(f.List.listIndex(), c.index);
    }
}

TEST_F(ListPress, APressBelowTheOffersClearsTheChoice) {
    auto& t = UpdateModule::theXMLlist;
    t.Redim(5, 2);
    t.at(2, 2) = "False";
    t.at(3, 2) = "https://updates.tolvarin.example/dl/481.zip";
    DownloadWindow& w = DownloadWindow::instance();
    w.myAddOfferRow(2, "VRX4  (FREE)", "4.8.1");
    w.DownloadListBox.setVisible(true);
    w.Show();
    auto* tree = qobject_cast<QTreeWidget*>(fw::qt::widgetOf(w.DownloadListBox));
    ASSERT_NE(tree, nullptr);
    click(tree->viewport(), rowPoint(tree, 0));
    EXPECT_TRUE(w.DownloadButton.enabled());
    click(tree->viewport(), belowRows(tree));
    EXPECT_FALSE(w.DownloadButton.enabled());
    EXPECT_FALSE(w.SiteButton.enabled());
}

}  // namespace
