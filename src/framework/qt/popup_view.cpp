// The popup menu, and whether the row chosen in it came from the keyboard.

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

#include "../control.h"
#include "../core.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
// Whether the user's last press was a key or a mouse button: a row chosen in
// a menu's list after a key came from the keyboard. The list's own filters
// take Return before a filter of ours on the list would see it, and closing
// the list may run events of its own, so the application's filter, which sees
// every event first, keeps the last kind of press rather than marking one
// event.
class LastPress : public QObject {
public:
    static bool wasKey() {
        install();
        return key();
    }
    static void install() {
        static LastPress* filter = nullptr;
        if (filter || !QCoreApplication::instance()) return;
        filter = new LastPress();
        QCoreApplication::instance()->installEventFilter(filter);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                key() = true;
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                key() = false;
                break;
            default:
                break;
        }
        return false;
    }

private:
    static bool& key() {
        static bool k = false;
        return k;
    }
};

class PopupView : public QtControlView {
public:
    PopupView(PopupMenu& p, QComboBox* w) : QtControlView(p, w), popup(p), combo(w) {
        describeAs(combo, AccessibleAs::Menu, &p);
        // A row chosen with the keys (on the closed menu or in its open list)
        // gets the press a click gives it, so its undo is recorded all the same.
        LastPress::install();
        QObject::connect(w, qOverload<int>(&QComboBox::activated), this, [this](int i) {
            guard(popup.name(), "Change", [&] {
                if (LastPress::wasKey())
                    popup.keyChoose(i);
                else
                    popup.setListIndex(i);
            });
            update();
        });
    }
    void sync() override {
        bool same = combo->count() == popup.rowCount();
        for (int i = 0; same && i < combo->count(); ++i) same = combo->itemText(i) == qs(popup.list(i));
        if (!same) {
            combo->clear();
            for (int64_t i = 0; i < popup.rowCount(); ++i) combo->addItem(qs(popup.list(i)));
        }
        combo->setCurrentIndex(int(popup.listIndex()));
    }
    PopupMenu& popup;
    QComboBox* combo;
};
}  // namespace

QtControlView* makePopupView(PopupMenu& p, QWidget* parent) { return new PopupView(p, new QComboBox(parent)); }

}  // namespace fw::qt
