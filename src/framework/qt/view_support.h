#pragma once
// What the Qt views share: the program's text, faces, colours and pictures in
// Qt's terms, and the command key a control last offered its window.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <string>

#include "../picture.h"

class QKeyEvent;
class QWidget;

namespace fw {
class Control;

namespace qt {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
// A label's or a tooltip's CR line breaks as the LF Qt breaks lines at.
QString withLineBreaks(const std::string& s);
// The pixel size of text of the form's size in points (0: the face's own size).
double pixelSizeFor(const std::string& face, double points);
// The stand-in of a face name of the program, at the form's size.
QFont fontFor(const std::string& face, double points, bool bold, bool italic);
QFont fontFor(const Control& c);
void setLiveColor(QPalette& p, QPalette::ColorRole role, const QColor& c);
QPixmap pixmapOf(const PicturePtr& p);
// Character (code point) positions of the model against UTF-16 positions of Qt.
int toQtPos(const QString& s, int64_t cp);
int64_t fromQtPos(const QString& s, int q);

// The last Ctrl+letter press a control offered to its window, so that the
// window does not get it again when the press goes on up to it.
struct OfferedCommandKey {
    const QKeyEvent* event = nullptr;
    quint64 timestamp = 0;
    int key = 0;
};
extern OfferedCommandKey offeredCommandKey;

// Set up once the first window view is made (application.cpp): the style
// that reads the menu bars' extension icons on demand, and the count of the
// events from outside the program.
void useStyleWithIconsOnDemand();
void watchOutsideEvents();
// With VRX_KEYS_PROBE naming a file, where the keys are is kept in it for the
// tests that drive the program through the window system (keys_probe.cpp).
void probeKeysWhenAsked();
// The active window follows the window system's keyboard focus, also where
// Qt lost track of it, and a modal window keeps the keys from the windows it
// blocks (activation.cpp).
void keepTheActiveWindowWithTheKeys();
// A window about to go that has the X server's keys hands them on to `next`
// first, where the window manager would hand them to a window of its own
// choosing once it goes (activation.cpp). Nothing off X.
void handTheKeysOn(QWidget* going, QWidget* next);
// Whether the keys came to `w` that way (asked once: the answer is taken):
// its activation then says nothing of the user's choice.
bool keysHandedOnTo(QWindow* w);
// The keys moved to `w` by the program itself where the X server has them in
// `from`, and Qt told of them where the X server has them in `w` already and
// Qt has missed it (keys in any other window stay there). Nothing off X.
void moveTheKeysTo(QWidget* w, QWidget* from);

}  // namespace qt
}  // namespace fw
