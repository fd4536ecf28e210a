#include "dialogs.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <cctype>

#include "hooks.h"
#include "text.h"
#include "views.h"

namespace fw {

namespace detail {
MessageDialog::Button showMessageBox(const MessageDialog& d);           // qt/dialog_views.cpp
std::optional<std::string> showFileDialog(const FileDialogRequest& r);  // qt/dialog_views.cpp
}  // namespace detail

namespace {
// Never destroyed: the program's end in the exit handlers (an exit() from
// inside a library) may still show a message, after the destructors of what
// was made later than its handler.
std::vector<MessageDialog>& shown() {
    static auto* s = new std::vector<MessageDialog>;
    return *s;
}
FileChooser& chooser() {
    static auto* c = new FileChooser;
    return *c;
}
std::vector<FileDialogRequest>& shownFiles() {
    static auto* s = new std::vector<FileDialogRequest>;
    return *s;
}
std::optional<FolderItem> runFileDialog(const FileDialogRequest& r) {
    shownFiles().push_back(r);
    if (chooser()) return chooser()(r);
    if (!viewsEnabled() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
    auto path = detail::showFileDialog(r);
    if (!path || path->empty()) return std::nullopt;
    return FolderItem(*path);
}
std::string& localClipboard() {
    static std::string c;
    return c;
}
bool clipboardReachable() {
    return viewsEnabled() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
}  // namespace

namespace {
MessagesHeld*& innermostHold() {
    static MessagesHeld* hold = nullptr;
    return hold;
}
}  // namespace

MessagesHeld::MessagesHeld() : outer_(innermostHold()) { innermostHold() = this; }

MessagesHeld::~MessagesHeld() { innermostHold() = outer_; }

MessageDialog::Button MessageDialog::ShowModal() const {
    shown().push_back(*this);
    if (MessagesHeld* hold = innermostHold()) {
        std::string text = Trim(message);
        if (const std::string more = Trim(explanation); !more.empty()) text += (text.empty() ? "" : " ") + more;
        hold->texts_.push_back(text);
        // The program without a display still writes it to its log.
        return hooks::answerMessage ? hooks::answerMessage(*this) : Button::Action;
    }
    if (hooks::answerMessage) return hooks::answerMessage(*this);
    if (viewsEnabled() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return detail::showMessageBox(*this);
    return Button::Action;
}

void MsgBox(const std::string& text) {
    MessageDialog d;
    d.message = text;
    d.ShowModal();
}

namespace {
std::vector<FileType>& fileTypeRegistry() {
    static std::vector<FileType> types;
    return types;
}
}  // namespace

void registerFileType(const FileType& type) {
    for (FileType& t : fileTypeRegistry())
        if (eq(t.Name, type.Name)) {
            t = type;
            return;
        }
    fileTypeRegistry().push_back(type);
}

void forgetFileTypes() { fileTypeRegistry().clear(); }

const FileType* findFileType(const std::string& name) {
    for (const FileType& t : fileTypeRegistry())
        if (eq(t.Name, name)) return &t;
    return nullptr;
}

std::vector<std::string> fileTypeExtensions(const std::string& fileType) {
    std::vector<std::string> out;
    if (const FileType* t = findFileType(fileType)) {
        for (const std::string& part : SplitB(t->Extensions, ";")) {
            std::string p = Trim(part);
            if (!p.empty() && p[0] == '.') p = p.substr(1);
            if (!p.empty()) out.push_back(Uppercase(p));
        }
        return out;
    }
    const size_t open = fileType.rfind('(');
    const size_t close = fileType.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return out;
    for (const std::string& part : SplitB(fileType.substr(open + 1, close - open - 1), " ")) {
        std::string p = part;
        if (p.rfind("*.", 0) == 0) p = p.substr(2);
        if (!p.empty() && p != "*") out.push_back(p);
    }
    return out;
}

std::optional<FolderItem> GetSaveFolderItem(const std::string& fileType, const std::string& suggestedName,
                                            const FolderItem& folder, const std::string& title) {
    FileDialogRequest r;
    r.title = title;
    r.kind = FileDialogRequest::Kind::Save;
    r.fileTypes = {fileType};
    r.suggestedName = suggestedName;
    r.folder = folder.IsNull() ? SpecialFolder::Documents() : folder;
    return runFileDialog(r);
}

std::optional<FolderItem> GetOpenFolderItem(const std::vector<std::string>& fileTypes, const FolderItem& folder) {
    FileDialogRequest r;
    r.kind = FileDialogRequest::Kind::Open;
    r.fileTypes = fileTypes;
    r.folder = folder.IsNull() ? SpecialFolder::Documents() : folder;
    return runFileDialog(r);
}

std::optional<FolderItem> SelectFolder(const FolderItem& folder) {
    FileDialogRequest r;
    r.kind = FileDialogRequest::Kind::Folder;
    r.folder = folder.IsNull() ? SpecialFolder::Documents() : folder;
    auto chosen = runFileDialog(r);
    if (chosen && !chosen->Directory()) return std::nullopt;
    return chosen;
}

void setFileChooser(FileChooser c) { chooser() = std::move(c); }
const std::vector<FileDialogRequest>& shownFileDialogs() { return shownFiles(); }

void setMessageAnswerer(MessageAnswerer a) { hooks::answerMessage = std::move(a); }
const std::vector<MessageDialog>& shownMessages() { return shown(); }
void clearShownMessages() { shown().clear(); }

namespace Clipboard {
bool hasText() {
    if (clipboardReachable()) return !QGuiApplication::clipboard()->text().isEmpty();
    return !localClipboard().empty();
}
std::string text() {
    if (clipboardReachable()) return QGuiApplication::clipboard()->text().toStdString();
    return localClipboard();
}
void setText(const std::string& t) {
    if (clipboardReachable()) QGuiApplication::clipboard()->setText(QString::fromStdString(t));
    localClipboard() = t;
}
}  // namespace Clipboard

std::string encodeURL(const std::string& url) {
    const std::string lower = Lowercase(Left(url, 8));
    const bool https = lower.rfind("https://", 0) == 0 && url.size() > 8;
    const bool mailto = lower.rfind("mailto:", 0) == 0 && url.size() > 7;
    if (!https && !mailto) return {};
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool escape = c == '%' && i + 2 < url.size() && std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
                            std::isxdigit(static_cast<unsigned char>(url[i + 2]));
        // Characters a URL may carry as they are: letters, digits and the
        // reserved and unreserved marks; everything else is encoded byte by byte.
        const bool plain =
            std::isalnum(c) || std::string_view("-._~:/?#[]@!$&'()*+,;=").find(char(c)) != std::string_view::npos;
        if (c < 0x80 && (plain || escape))
            out += char(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // A host part is required for https.
    if (https) {
        const std::string rest = out.substr(8);
        if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return {};
    }
    return out;
}

bool ShowURL(const std::string& url) {
    const std::string enc = encodeURL(url);
    if (enc.empty()) return false;
    if (hooks::openURL) return hooks::openURL(enc);
    if (!viewsEnabled()) return false;
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(enc), QUrl::StrictMode));
}

void setURLOpener(std::function<bool(const std::string&)> opener) { hooks::openURL = std::move(opener); }

}  // namespace fw
