// The tab panel and the presses on its tabs.

#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

#include "../control.h"
#include "../core.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
// A press on a tab is the tab panel's, before the tab changes: the tab bar takes
// it and passes nothing on to the panel.
class TabBarPresses : public QObject {
public:
    TabBarPresses(QtControlView& v, QTabBar* b) : QObject(b), view(v), bar(b) { bar->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint pt = m->position().toPoint();
        if (m->button() != Qt::LeftButton || bar->tabAt(pt) < 0 || !view.widget) return false;
        const QPoint inPanel = bar->mapTo(view.widget, pt);
        return view.press(inPanel.x(), inPanel.y());
    }
    QtControlView& view;
    QTabBar* bar;
};

class TabPanelView : public QtControlView {
public:
    TabPanelView(TabPanel& t, QTabWidget* w) : QtControlView(t, w), tabs(t), tabWidget(w) {
        QObject::connect(w, &QTabWidget::currentChanged, this, [this](int i) {
            if (i < 0) return;
            guard(tabs.name(), "Change", [&] { tabs.setValue(i); });
        });
        new TabBarPresses(*this, w->tabBar());
        describeAs(w->tabBar(), AccessibleAs::Tabs, &t);
        // The bar takes the focus for its panel (the panel's focus proxy): its
        // keys and focus go to the panel's model as the panel's own would.
        w->tabBar()->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (tabWidget && o == tabWidget->tabBar()) {
            switch (e->type()) {
                case QEvent::FocusIn:
                case QEvent::FocusOut:
                case QEvent::KeyPress:
                case QEvent::KeyRelease:
                case QEvent::ShortcutOverride:
                    break;
                default:
                    return false;
            }
        }
        return QtControlView::eventFilter(o, e);
    }
    void sync() override {
        while (tabWidget->count() > tabs.tabCount()) tabWidget->removeTab(tabWidget->count() - 1);
        while (tabWidget->count() < tabs.tabCount()) tabWidget->addTab(new QWidget(), QString());
        for (int i = 0; i < tabWidget->count(); ++i) tabWidget->setTabText(i, qs(tabs.caption(i)));
        tabWidget->setCurrentIndex(int(tabs.value()));
        // Reached by Tab; a click on a tab leaves the focus where it was.
        tabWidget->setFocusPolicy(tabs.acceptsFocus() ? Qt::TabFocus : Qt::NoFocus);
        tabWidget->tabBar()->setFocusPolicy(tabs.acceptsFocus() ? Qt::TabFocus : Qt::NoFocus);
        tabWidget->lower();  // its controls sit above it
    }
    TabPanel& tabs;
    QTabWidget* tabWidget;
};
}  // namespace

QtControlView* makeTabPanelView(TabPanel& t, QWidget* parent) { return new TabPanelView(t, new QTabWidget(parent)); }

}  // namespace fw::qt
