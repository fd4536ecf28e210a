// What the Qt views share.

#include "view_support.h"

#include <algorithm>
#include <cmath>

#include "../control.h"
#include "../qt_access.h"
#include "../text.h"

namespace fw::qt {

OfferedCommandKey offeredCommandKey;

// The program separates the lines of a label or a tooltip with CR; Qt breaks
// lines at LF only.
QString withLineBreaks(const std::string& s) {
    QString q = QString::fromStdString(s);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QChar(u'\r'), QChar(u'\n'));
    return q;
}

// The program's forms give text sizes in points of 72 to the inch, and place
// their controls for text of that size: a 12-point label is 12 pixels high and
// its caption was made to fit the width the form gives it. So the views size
// text in pixels from the form's points, whatever the screen's dpi, or every
// label grows by a third on a 96-dpi screen and loses its ends.
double pixelSizeFor(const std::string& face, double points) {
    if (points > 0) return points;
    // Size 0 is the face's own size on the original platform: 13 for the
    // system face, 11 for the small system face, 12 for any other.
    if (eq(face, "System") || face.empty()) return 13;
    if (eq(face, "SmallSystem")) return 11;
    return 12;
}

// A face name of the program in the stand-in the face map gives for it: the
// platform has no "System" or "Lucida Grande", and a font family it does not
// know would fall back to whatever fontconfig likes best, wider or narrower.
QFont fontFor(const std::string& face, double points, bool bold, bool italic) {
    const std::string name = face.empty() ? std::string("System") : face;
    QFont f = qfontFor(name, 0, bold, italic);
    f.setPixelSize(std::max(1, int(std::lround(pixelSizeFor(name, points)))));
    return f;
}

QFont fontFor(const Control& c) { return fontFor(c.textFont(), c.textSize(), c.bold(), c.italic()); }

// The program's colour of a control, for the active and inactive window alike; a
// disabled control keeps the style's own greyed look, so it reads as disabled.
void setLiveColor(QPalette& p, QPalette::ColorRole role, const QColor& c) {
    p.setColor(QPalette::Active, role, c);
    p.setColor(QPalette::Inactive, role, c);
}

QPixmap pixmapOf(const PicturePtr& p) {
    if (!p || p->isNull()) return {};
    return QPixmap::fromImage(qimage(*p));
}

int toQtPos(const QString& s, int64_t cp) {
    int i = 0;
    for (int64_t n = 0; i < s.size() && n < cp; ++n) i += (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
    return i;
}
int64_t fromQtPos(const QString& s, int q) {
    int64_t n = 0;
    for (int i = 0; i < q && i < s.size(); ++n) i += (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
    return n;
}

}  // namespace fw::qt
