#pragma once
// Mouse input as the window system hands it to a widget: press and release at a
// point, the pointer coming over a widget and leaving it, and a row chosen from
// a popup menu's list the way a user does it (press, the list opens, a row is
// picked in it).

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

#include "framework/timer.h"

namespace vrxtest::pointer {

inline QPoint center(const QWidget* w) { return w->rect().center(); }
// Where a check box or radio button is clicked: on its box, at the left end (its
// caption may not reach the middle of a wide control).
inline QPoint onBox(const QWidget* w) { return QPoint(std::min(8, w->width() / 2), w->height() / 2); }

inline void press(QWidget* w, QPoint at) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void release(QWidget* w, QPoint at) {
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void click(QWidget* w, QPoint at) {
    ASSERT_NE(w, nullptr);
    press(w, at);
    release(w, at);
}
inline void click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    click(w, onBox(w));
}

inline void enter(QWidget* w) {
    const QPointF at(center(w));
    QEnterEvent e(at, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
}

inline void leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// Press on the menu; its list opens, and the row is picked in the list.
inline void chooseRow(QComboBox* combo, int row) {
    ASSERT_NE(combo, nullptr);
    press(combo, center(combo));
    fw::processEvents(20);
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible()) << "the press opens the list";
    list->setCurrentIndex(list->model()->index(row, 0));
    QKeyEvent pick(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(list, &pick);
    fw::processEvents(20);
}

}  // namespace vrxtest::pointer
