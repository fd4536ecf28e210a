// The message box and Qt's own file dialog.

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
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

private:
    QPointer<QWidget> window_, focus_;
};

MessageDialog::Button showBox(const MessageDialog& d) {
    const KeysGoBack keys;
    // Over the window it speaks for, as a window manager places a dialog of a window.
    QMessageBox box(detail::dialogParent());
    box.setWindowTitle(qs(d.title));
    box.setText(qs(d.message));
    box.setInformativeText(qs(d.explanation));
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
    QFileDialog dialog(dialogParent());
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
