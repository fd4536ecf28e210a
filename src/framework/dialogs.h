#pragma once
// Message boxes, the clipboard and opening URLs.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/files.h"

namespace fw {

// A message dialog as a model. Without a display, or when a test installs an
// answerer, nothing is shown: the answerer (default: the action button) decides.
struct MessageDialog {
    enum class Icon { Note, Caution, Stop, Question };
    enum class Button { Action, Cancel, Alternate };
    std::string title;
    std::string message;
    std::string explanation;
    std::string actionCaption = "OK";
    std::string cancelCaption;     // "" = no Cancel button
    std::string alternateCaption;  // "" = no third button
    Icon icon = Icon::Note;

    // Shows the dialog modally and returns the button chosen.
    Button ShowModal() const;
};

// Shows `text` with an OK button.
void MsgBox(const std::string& text);

// While one lives, a message box is shown to nobody: it is answered as the
// program without a display answers it (its answerer's button, which writes
// it to the log, else the action button), and its text is kept for the
// holder. A script's event holds the messages it raises: nobody is there to
// press OK, and its reply says them instead. Holds nest; the innermost keeps
// the texts.
class MessagesHeld {
public:
    MessagesHeld();
    ~MessagesHeld();
    MessagesHeld(const MessagesHeld&) = delete;
    MessagesHeld& operator=(const MessagesHeld&) = delete;
    // The messages raised so far, each as its message and explanation read.
    const std::vector<std::string>& texts() const { return texts_; }

private:
    friend struct MessageDialog;
    std::vector<std::string> texts_;
    MessagesHeld* outer_ = nullptr;
};

// Tests: decide the answer without showing anything, and read what was shown.
using MessageAnswerer = std::function<MessageDialog::Button(const MessageDialog&)>;
void setMessageAnswerer(MessageAnswerer a);  // empty: back to the default
const std::vector<MessageDialog>& shownMessages();
void clearShownMessages();

// File dialogs. A file type is named as the program names it, its extensions in
// brackets: "VRX4 EPS (*.EPS)"; the dialog matches them in any letter case.
struct FileDialogRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    std::vector<std::string> fileTypes;  // the first is chosen at first
    std::string suggestedName;           // save: the name offered
    FolderItem folder;                   // where the dialog starts (null: Documents)
    std::string title;                   // the dialog's title ("": "Save", "Open", "Select Folder")
};
// The save dialog: the item chosen (a file that may not exist yet), nullopt when
// cancelled. An existing file is only replaced once the user agreed in the dialog.
std::optional<FolderItem> GetSaveFolderItem(const std::string& fileType, const std::string& suggestedName,
                                            const FolderItem& folder = {}, const std::string& title = {});
// The open dialog for files of the given types; nullopt when cancelled.
std::optional<FolderItem> GetOpenFolderItem(const std::vector<std::string>& fileTypes, const FolderItem& folder = {});
// The select-folder dialog: an existing folder, nullopt when cancelled.
std::optional<FolderItem> SelectFolder(const FolderItem& folder = {});
// Tests: answer the dialogs without showing anything. Without a display and
// without a chooser every dialog counts as cancelled.
using FileChooser = std::function<std::optional<FolderItem>(const FileDialogRequest&)>;
void setFileChooser(FileChooser c);  // empty: back to the real dialogs
const std::vector<FileDialogRequest>& shownFileDialogs();
// A file type the program knows by name. Dialogs name the type they accept by
// its Name; Extensions are ";"-separated with their leading points (".eps;.vrx").
struct FileType {
    std::string Name, Extensions, MacType, MacCreator, MimeType;
    bool Imported = true;
    std::string ConformsTo;
};
// Registers a type (a later one of the same name replaces it).
void registerFileType(const FileType& type);
// The registered type of that name (letter case ignored); null when none.
const FileType* findFileType(const std::string& name);
// Forgets every registered type.
void forgetFileTypes();
// The extensions of a file type, without points and in capitals: a registered
// type's own ("VRX4 EPS (*.EPS)" registered with ".eps;.vrx" gives {"EPS", "VRX"});
// otherwise those of its name's brackets ("Photo (*.PNG)" gives {"PNG"}).
std::vector<std::string> fileTypeExtensions(const std::string& fileType);

// The system clipboard (an in-process one without a display).
namespace Clipboard {
bool hasText();
std::string text();
void setText(const std::string& t);
}  // namespace Clipboard

// Opens a URL with the system's default handler. Only "https:" and "mailto:" are
// accepted; spaces, quotes, control and non-ASCII characters are percent-encoded
// (existing %XX escapes stay). False when refused or nothing could open it.
bool ShowURL(const std::string& url);
// The encoded form ShowURL would open; "" when refused.
std::string encodeURL(const std::string& url);
// Tests: receive the encoded URL instead of the system.
void setURLOpener(std::function<bool(const std::string&)> opener);

}  // namespace fw
