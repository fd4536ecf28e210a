// The list box: its rows, cells painted by the program, presses and key moves.

#include <QAbstractItemView>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "../control.h"
#include "../core.h"
#include "../picture.h"
#include "../qt_access.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
// Cells painted by the program's handlers (colour swatches, key caps) where it has
// them; the rest as Qt paints a row.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(ListBox& l, QObject* parent) : QStyledItemDelegate(parent), list(l) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
        const int64_t row = idx.row();
        const int col = idx.column();
        const QRect r = opt.rect;
        if (r.width() > 0 && r.height() > 0 && list.CellBackgroundPaint) {
            Picture pic(r.width(), r.height());
            if (guard(list.name(), "CellBackgroundPaint", [&] { return list.CellBackgroundPaint(pic.graphics(), row, col); }, false))
                p->drawImage(r.topLeft(), qimage(pic));
        }
        if (r.width() > 0 && r.height() > 0 && list.CellTextPaint) {
            Picture pic(r.width(), r.height());
            const int baseline = r.height() - opt.fontMetrics.descent() - 2;
            if (guard(list.name(), "CellTextPaint", [&] { return list.CellTextPaint(pic.graphics(), row, col, 2, baseline); }, false)) {
                p->drawImage(r.topLeft(), qimage(pic));
                return;
            }
        }
        QStyledItemDelegate::paint(p, opt, idx);
    }
    ListBox& list;
};

// A press in a list's rows area is the list's, before a row is chosen; a claimed
// press never reaches the rows.
class ListPresses : public QObject {
public:
    ListPresses(QtControlView& v, ListBox& l, QWidget* viewport) : QObject(viewport), view(v), list(l), port(viewport) {
        port->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton || !view.widget) return false;
        const QPoint at = port->mapTo(view.widget, m->position().toPoint());
        const bool claimed = guard(list.name(), "MouseDown", [&] { return list.mouseDown(at.x(), at.y()); }, false);
        view.update();
        return claimed;
    }
    QtControlView& view;
    ListBox& list;
    QWidget* port;
};

// Marks a list widget while a key press is being handled, and while a mouse
// button is down on it until its release has been handled: a change of its
// current row under a key is the user's move with the keyboard, and a change
// of its selection under neither came from elsewhere (a screen reader).
class ListKeys : public QObject {
public:
    explicit ListKeys(QAbstractItemView* v) : QObject(v), view(v) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
    static bool pressing(QAbstractItemView* v) { return v->property("vrxKeyPress").toBool(); }
    static bool clicking(QAbstractItemView* v) { return v->property("vrxMousePress").toBool(); }
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
                view->setProperty("vrxKeyPress", true);
                clearSoon("vrxKeyPress");
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                view->setProperty("vrxMousePress", true);
                break;
            case QEvent::MouseButtonRelease:
                clearSoon("vrxMousePress");
                break;
            default:
                break;
        }
        return false;
    }
    // Event handling is synchronous: the mark is cleared once the event has
    // been handled, when the event loop next runs.
    void clearSoon(const char* mark) {
        QPointer<QAbstractItemView> v(view);
        QTimer::singleShot(0, view, [v, mark] {
            if (v) v->setProperty(mark, false);
        });
    }
    QAbstractItemView* view;
};

// The list's focus frame: a ring in the highlight colour along its edge while
// it has the keys, as a field's frame shows them. The shade of the chosen row
// alone does not say where the keys are (it is there without them too).
class FocusRing : public QWidget {
public:
    explicit FocusRing(QAbstractItemView* v) : QWidget(v), view(v) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        view->installEventFilter(this);
        follow();
    }
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::Resize:
            case QEvent::Show:
                follow();
                break;
            default:
                break;
        }
        return false;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!view->hasFocus()) return;
        QPainter p(this);
        QPen pen(view->palette().color(QPalette::Active, QPalette::Highlight), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    void follow() {
        setGeometry(view->rect());
        raise();
        update();
    }
    QAbstractItemView* view;
};

class ListBoxView : public QtControlView {
public:
    ListBoxView(ListBox& l, QTreeWidget* w) : QtControlView(l, w), list(l), tree(w) {
        tree->setItemDelegate(new CellDelegate(l, tree));
        new FocusRing(tree);
        new ListPresses(*this, l, tree->viewport());
        QObject::connect(w, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int col) {
            if (updating || !list.checkColumn(col)) return;
            const int64_t row = tree->indexOfTopLevelItem(it);
            const bool on = it->checkState(col) == Qt::Checked;
            guard(list.name(), "CellAction", [&] {
                if (row >= 0) list.setCellCheck(row, col, on);
            });
        });
        tree->setRootIsDecorated(false);
        tree->setUniformRowHeights(true);
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        QObject::connect(w, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int col) {
            const int64_t row = tree->indexOfTopLevelItem(it);
            guard(list.name(), "CellClick", [&] { list.clickCell(row, col, 0, 0, false); });
            update();
        });
        QObject::connect(w, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it, int) {
            const int64_t row = tree->indexOfTopLevelItem(it);
            guard(list.name(), "DoubleClick", [&] {
                if (row >= 0 && list.DoubleClick) list.DoubleClick();
            });
        });
        QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
            if (updating) return;
            guard(list.name(), "Scroll", [&] { list.setScrollPosition(v); });
        });
        // Only a move the keyboard makes counts: the current row also changes
        // under a mouse press (itemClicked reports that one) and when the list
        // first takes the focus, which chooses nothing.
        new ListKeys(tree);
        QObject::connect(w, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it, QTreeWidgetItem*) {
            if (updating || !it || !ListKeys::pressing(tree)) return;
            const int64_t row = tree->indexOfTopLevelItem(it);
            guard(list.name(), "CellClick", [&] {
                if (row >= 0) list.keyMove(row);
            });
            update();
        });
        // A row selected by neither the mouse nor the keys (a screen reader
        // selects a cell of it) is chosen as a click on its first cell chooses
        // it, the press first; the widget alone would show it chosen. A click
        // on the chosen row leaves it chosen, and so does a screen reader's
        // toggle of it: the widget shows the model's choice again once the
        // selection has done changing.
        QObject::connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (updating || ListKeys::pressing(tree) || ListKeys::clicking(tree)) return;
            QTreeWidgetItem* chosen = nullptr;
            for (QTreeWidgetItem* it : tree->selectedItems())
                if (tree->indexOfTopLevelItem(it) != list.listIndex()) chosen = it;
            if (chosen) {
                const int64_t row = tree->indexOfTopLevelItem(chosen);
                QPointer<QtControlView> alive(this);
                const QRect line = tree->visualItemRect(chosen);
                const QPoint middle(tree->header()->sectionViewportPosition(0) + tree->columnWidth(0) / 2,
                                    line.center().y());
                const QPoint at = tree->viewport()->mapTo(tree, middle);
                bool claimed = false;
                guard(list.name(), "MouseDown", [&] { claimed = list.mouseDown(at.x(), at.y()); });
                if (!alive) return;
                if (!claimed) guard(list.name(), "CellClick", [&] { list.clickCell(row, 0, 0, 0, false); });
                if (!alive) return;
            }
            QTimer::singleShot(0, this, [this] { update(); });
        });
    }
    void sync() override {
        const int cols = list.columnCount();
        tree->setColumnCount(cols);
        tree->setHeaderHidden(!list.hasHeading);
        QStringList heads;
        for (int c = 0; c < cols; ++c) heads << qs(list.heading(c));
        tree->setHeaderLabels(heads);
        // The columns share the width inside the frame and beside the vertical
        // scroll bar: sharing the whole width would push the last column under
        // the scroll bar and bring up a horizontal one. Without the scroll bar
        // the last column stretches over its room.
        const int scrollBar = tree->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                                  ? 0
                                  : tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
        const int inner = std::max(0, list.width() - 2 * tree->frameWidth() - scrollBar);
        std::vector<int> widths = list.columnWidthsFor(inner);
        // Shares rounded up each may add a pixel: the last column gives them back.
        int sum = 0;
        for (int w : widths) sum += w;
        if (!widths.empty() && sum > inner && sum - inner <= cols)
            widths.back() = std::max(0, widths.back() - (sum - inner));
        for (int c = 0; c < cols; ++c) tree->setColumnWidth(c, widths.at(size_t(c)));
        // Items are kept and changed in place: a signal of the widget may be running
        // with one of them in hand.
        while (tree->topLevelItemCount() > list.rowCount())
            delete tree->takeTopLevelItem(tree->topLevelItemCount() - 1);
        while (tree->topLevelItemCount() < list.rowCount()) tree->addTopLevelItem(new QTreeWidgetItem());
        iconOf.resize(size_t(list.rowCount()));
        for (int64_t r = 0; r < list.rowCount(); ++r) {
            QTreeWidgetItem* it = tree->topLevelItem(int(r));
            for (int c = 0; c < cols; ++c) {
                const QString t = qs(list.cell(r, c));
                if (it->text(c) != t) it->setText(c, t);
                // A cell that shows no text (a colour's swatch) is named by its
                // row's first cell (the colour's name).
                const QString named = t.isEmpty() && c > 0 ? qs(list.cell(r, 0)) : QString();
                if (it->data(c, Qt::AccessibleTextRole).toString() != named)
                    it->setData(c, Qt::AccessibleTextRole, named);
                if (list.checkColumn(c)) {
                    const Qt::CheckState st = list.cellCheck(r, c) ? Qt::Checked : Qt::Unchecked;
                    if (it->data(c, Qt::CheckStateRole).isNull() || it->checkState(c) != st) it->setCheckState(c, st);
                }
            }
            // A row keeps its icon while its picture stays: an icon made anew
            // for each update (each opening of the colour editor sets its
            // rows' pictures) left the pictures Qt draws it at, in each state,
            // in Qt's cache of pixmaps, which kept them all.
            const PicturePtr pic = list.rowPicture(r);
            if (pic != iconOf.at(size_t(r))) {
                iconOf.at(size_t(r)) = pic;
                it->setIcon(0, pic ? QIcon(pixmapOf(pic)) : QIcon());
            }
        }
        if (list.listIndex() >= 0)
            tree->setCurrentItem(tree->topLevelItem(int(list.listIndex())));
        else
            tree->clearSelection();
        if (list.scrollPosition() < list.rowCount())
            tree->scrollToItem(tree->topLevelItem(int(list.scrollPosition())), QAbstractItemView::PositionAtTop);
    }
    ListBox& list;
    QTreeWidget* tree;
    std::vector<PicturePtr> iconOf;  // the picture each row's icon shows
};
}  // namespace

QtControlView* makeListBoxView(ListBox& l, QWidget* parent) { return new ListBoxView(l, new QTreeWidget(parent)); }

}  // namespace fw::qt
