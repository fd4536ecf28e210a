// The message box and Qt's own file dialog.

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QStringList>
#include <QTreeView>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../dialogs.h"
#include "../text.h"
#include "../window.h"
#include "qt_views.h"
#include "view_support.h"

namespace fw {

namespace detail {
QWidget* dialogParent();
}

namespace {
using qt::qs;

// The window the user is in as a dialog opens: the active one, or when no
// window of the program is active (under a window manager, between one
// window's going and the activation of the next: the JPEG export's settings
// closed, its file dialog opening) the program's front window.
QWidget* windowOfTheKeys() {
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    for (Window* w : windowsFrontToBack())
        if (QWidget* top = qt::widgetOf(*w); top && top->isVisible()) return top;
    return nullptr;
}

// The control of that window the user was in: the one with the keys, else the
// one the window gives them to once it is active again.
QWidget* controlOfTheKeys(QWidget* window) {
    if (!window) return nullptr;
    if (QWidget* f = QApplication::focusWidget(); f && f->window() == window) return f;
    for (Window* w : windowsFrontToBack())
        if (qt::widgetOf(*w) == window && w->focus())
            if (QWidget* c = qt::widgetOf(*w->focus())) return c;
    return window->focusWidget();
}

// A message or a file dialog gives the keys back, as it closes, to the window
// it was opened over and to the control in it that had them: left to itself a
// window manager hands them to a window of its own choosing (the code window
// after the batch window's import and its messages, or after the JPEG export
// from the settings palette), and what the user typed next went nowhere.
class KeysGoBack {
public:
    KeysGoBack() : window_(windowOfTheKeys()), focus_(controlOfTheKeys(window_)) {}
    ~KeysGoBack() {
        if (!window_ || !window_->isVisible()) return;
        window_->raise();
        window_->activateWindow();
        if (focus_ && focus_->window() == window_ && focus_->isVisible()) focus_->setFocus(Qt::ActiveWindowFocusReason);
    }
    KeysGoBack(const KeysGoBack&) = delete;
    KeysGoBack& operator=(const KeysGoBack&) = delete;
    QWidget* window() const { return window_; }

private:
    QPointer<QWidget> window_, focus_;
};

// A word no line can hold (a record of thousands of characters) may break
// anywhere: a break is offered after every `longest` characters of it, a
// line's worth, so the box wraps it within its width instead of growing past
// the screen. Words a line holds stay whole.
QString breakable(const QString& text, int longest) {
    QString out;
    out.reserve(text.size() + text.size() / longest);
    int run = 0;
    for (const QChar c : text) {
        out += c;
        run = c.isSpace() ? 0 : run + 1;
        if (run >= longest) {
            out += QChar(0x200B);  // zero-width space: a place to break, nothing to see
            run = 0;
        }
    }
    return out;
}

// What a message shows in its box: all of it, or, when its lines would make
// the box taller than half the screen, the lines that fit and a last one
// saying how many more there are, the whole text behind Show Details (which
// scrolls): the box, and its buttons, stay on the screen however long a
// message grows with the data it tells of.
void fitToTheScreen(QMessageBox& box, const QString& message, const QString& explanation) {
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QFontMetrics metrics(box.font());
    const int lineHeight = std::max(1, metrics.lineSpacing());
    // The width a message box wraps its text at (half the screen, at most
    // 500 pixels), and the lines that leave room for its icon, its buttons
    // and its frame within half the screen's height.
    const int width = std::max(100, std::min(area.width() / 2, 500) * 9 / 10);
    const int room = std::max(3, area.height() / 2 / lineHeight);
    const int longest = std::max(8, width / std::max(1, metrics.averageCharWidth()));
    const QStringList lines = breakable(message, longest).split(QRegularExpression("\r\n|\r|\n"));
    int used = 0;
    QStringList shown;
    qsizetype whole = 0;  // the lines shown whole
    for (const QString& line : lines) {
        const int wraps = std::max(1, (metrics.horizontalAdvance(line) + width - 1) / width);
        if (used + wraps > room - 1) {
            // As much of the line as the rest of the room holds.
            if (const int left = room - 1 - used; left > 0)
                shown << metrics.elidedText(line, Qt::ElideRight, left * width * 9 / 10);
            break;
        }
        used += wraps;
        shown << line;
        ++whole;
    }
    box.setInformativeText(breakable(explanation, longest));
    if (whole == lines.size()) {
        box.setText(breakable(message, longest));
        return;
    }
    const qsizetype more = lines.size() - whole;
    shown << QString("… and %1 more line%2 (Show Details…)").arg(more).arg(more == 1 ? "" : "s");
    box.setText(shown.join('\n'));
    box.setDetailedText(QString(message).replace("\r\n", "\n").replace('\r', '\n'));
}

// A dialog that, as it goes, hands the X server's keys on to the window they
// go back to, before the window manager hands them to one of its choosing
// (or, busy, nowhere for a while: a digit typed right after the Open
// dialog's Return went to no window).
template <class Dialog>
class HandsTheKeysOn : public Dialog {
public:
    HandsTheKeysOn(QWidget* parent, QWidget* back) : Dialog(parent), back_(back) {}
    void done(int r) override {
        qt::handTheKeysOn(this, back_);
        Dialog::done(r);
    }

private:
    QPointer<QWidget> back_;
};

MessageDialog::Button showBox(const MessageDialog& d) {
    const KeysGoBack keys;
    // Over the window it speaks for, as a window manager places a dialog of a window.
    HandsTheKeysOn<QMessageBox> box(detail::dialogParent(), keys.window());
    box.setWindowTitle(qs(d.title));
    fitToTheScreen(box, qs(d.message), qs(d.explanation));
    switch (d.icon) {
        case MessageDialog::Icon::Note:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageDialog::Icon::Caution:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageDialog::Icon::Stop:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageDialog::Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    QPushButton* action = box.addButton(qs(d.actionCaption.empty() ? "OK" : d.actionCaption), QMessageBox::AcceptRole);
    QPushButton* cancel =
        d.cancelCaption.empty() ? nullptr : box.addButton(qs(d.cancelCaption), QMessageBox::RejectRole);
    QPushButton* alt =
        d.alternateCaption.empty() ? nullptr : box.addButton(qs(d.alternateCaption), QMessageBox::DestructiveRole);
    box.setDefaultButton(action);
    if (cancel) box.setEscapeButton(cancel);
    box.exec();
    if (cancel && box.clickedButton() == cancel) return MessageDialog::Button::Cancel;
    if (alt && box.clickedButton() == alt) return MessageDialog::Button::Alternate;
    if (!cancel && box.clickedButton() != action) return MessageDialog::Button::Action;
    return box.clickedButton() == action ? MessageDialog::Button::Action : MessageDialog::Button::Cancel;
}

}  // namespace

namespace detail {
MessageDialog::Button showMessageBox(const MessageDialog& d) { return showBox(d); }

// The window a dialog opens over: the one the user is in (a dialog with no
// window to open over would stand in the screen's corner, and one over a
// window just put away would go with it).
QWidget* dialogParent() { return windowOfTheKeys(); }

// Qt's own file dialog (not the desktop's), so it looks and works the same on
// every desktop and under a virtual display. Each type's extensions are offered
// in both letter cases.
std::optional<std::string> showFileDialog(const FileDialogRequest& r) {
    QStringList filters;
    for (const std::string& t : r.fileTypes) {
        QStringList globs;
        for (const std::string& e : fileTypeExtensions(t)) {
            globs << "*." + qs(Lowercase(e));
            globs << "*." + qs(Uppercase(e));
        }
        const std::string label = Trim(t.substr(0, t.rfind('(') == std::string::npos ? t.size() : t.rfind('(')));
        filters << qs(label) + " (" + globs.join(' ') + ")";
    }
    const KeysGoBack keys;
    HandsTheKeysOn<QFileDialog> dialog(dialogParent(), keys.window());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilters(filters);
    dialog.setDirectory(qs(r.folder.NativePath()));
    if (r.kind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(qs(r.suggestedName));
        // A name typed without an extension gets the file type's own: a document
        // saved as "label" would not be opened again, which wants ".eps".
        if (!r.fileTypes.empty()) {
            const std::vector<std::string> extensions = fileTypeExtensions(r.fileTypes.front());
            if (!extensions.empty()) dialog.setDefaultSuffix(qs(Lowercase(extensions.front())));
        }
        dialog.setWindowTitle(r.title.empty() ? QString("Save") : qs(r.title));
    } else if (r.kind == FileDialogRequest::Kind::Folder) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        dialog.setWindowTitle(r.title.empty() ? QString("Select Folder") : qs(r.title));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setWindowTitle(r.title.empty() ? QString("Open") : qs(r.title));
    }
    // Over its window, across the middle of it and just under its title: a
    // window manager would put it there, and without one Qt leaves it in the
    // screen's corner.
    if (QWidget* over = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr) {
        const QSize size = dialog.sizeHint();
        const QRect g = over->geometry();
        QRect area = over->screen() ? over->screen()->availableGeometry() : QRect();
        QPoint at(g.left() + (g.width() - size.width()) / 2, g.top());
        if (area.isValid()) {
            at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
            at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
        }
        dialog.move(at);
    }
    // The list's Size, Type and Date columns are as wide as what they show
    // (their first widths, made for one scale of one font, cut "188 bytes" to
    // "188…tes" on a screen of twice the scale); the name takes the rest.
    if (auto* tree = dialog.findChild<QTreeView*>("treeView")) {
        auto fit = [tree] {
            int rest = tree->viewport()->width();
            for (int c = 1; c < tree->header()->count(); ++c) {
                tree->resizeColumnToContents(c);
                rest -= tree->columnWidth(c);
            }
            if (rest >= tree->fontMetrics().horizontalAdvance(QStringLiteral("wwwwwwwwwwww")))
                tree->setColumnWidth(0, rest);
        };
        if (auto* files = qobject_cast<QFileSystemModel*>(tree->model())) {
            QObject::connect(files, &QFileSystemModel::directoryLoaded, tree, fit);
            QObject::connect(files, &QAbstractItemModel::dataChanged, tree, fit);
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}
}  // namespace detail

}  // namespace fw
