#pragma once
// Files and folders: file items, whole-file reads, text and binary streams, the
// program's special folders, atomic writes and names made from data.
//
// Every write goes to a temporary file beside the target that is synced and renamed
// over it on Close: a failed or abandoned write never destroys a good file.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/datetime.h"

namespace fw {

class FolderItem {
public:
    FolderItem() = default;  // no item: every query answers false / empty
    // A relative path is taken against the working directory, so program code never
    // passes one: it starts from a special folder and adds Child names.
    explicit FolderItem(std::filesystem::path p);
    explicit FolderItem(const std::string& utf8Path) : FolderItem(std::filesystem::path(utf8Path)) {}
    explicit FolderItem(const char* utf8Path) : FolderItem(std::filesystem::path(utf8Path)) {}

    bool IsNull() const { return path_.empty(); }
    const std::filesystem::path& Path() const { return path_; }
    std::string NativePath() const;  // the absolute path, UTF-8
    std::string Name() const;        // last component ("" for "/")
    std::string DisplayName() const { return Name(); }

    bool Exists() const;      // follows symbolic links
    bool Directory() const;   // an existing folder (links followed)
    bool IsReadable() const;  // access(2) R_OK for the running user
    // access(2) W_OK for the running user: a folder can take new files, a file can be
    // replaced. A missing item is writable when its folder is.
    bool IsWriteable() const;
    int Permissions() const;                       // POSIX mode bits (0777 and the special bits), -1 when missing
    int64_t Length() const;                        // bytes of a file, 0 for a folder or a missing item
    std::optional<Date> ModificationDate() const;  // local time; nullopt when missing

    // Children of a folder sorted by name, letter case ignored (ties byte-wise), so
    // listings are the same on every file system; "." and ".." never appear.
    std::vector<FolderItem> Children() const;
    int64_t Count() const;                          // number of children
    FolderItem Item(int64_t index) const;           // child `index` (1-based) of Children(); null past the end
    FolderItem Parent() const;                      // null for the root
    FolderItem Child(std::string_view name) const;  // joins a bare name; use SafeChild for names from data

    // Why the item cannot be used as a folder, "" when it is one (links
    // followed): "is missing", "is not a folder", or that its symbolic links
    // lead round in a loop.
    std::string FolderProblem() const;
    // Makes the folder and the missing folders above it by the writers' rule
    // (see WriteFileAtomic): the path is walked part by part on descriptors,
    // links of the user's or root's are followed, another user's link is
    // refused, and each folder is made in the folder the walk checked and
    // holds open. True when the folder is there; false with the reason. The
    // program makes its folders here and nowhere else (a source check keeps
    // it so), so no folder is ever made through another user's link.
    bool CreateAsFolder(std::string* why = nullptr) const;
    // Deletes a file or an empty folder (never a folder's contents); true when gone.
    bool Delete() const;
    // Renames within the same folder; refuses a name with "/" or an existing target.
    bool Rename(std::string_view newName);
    bool MoveTo(const FolderItem& target);  // rename(2) over `target`; false across file systems

    bool operator==(const FolderItem& o) const { return path_ == o.path_; }

private:
    std::filesystem::path path_;
};

// --- special folders ---
namespace SpecialFolder {
// The bundle: $VRX_BUNDLE, else the folder above the running executable's folder.
FolderItem Bundle();
FolderItem Resources();      // <bundle>/Resources
FolderItem Data();           // <bundle>/Data
FolderItem Templates();      // <bundle>/Templates
FolderItem CustomFormats();  // <bundle>/Custom Formats
// $XDG_CONFIG_HOME/VRX, else ~/.config/VRX; created on first use.
FolderItem Preferences();
// $XDG_DOCUMENTS_DIR, else ~/Documents when it exists, else the home folder.
FolderItem Documents();
FolderItem Home();       // $HOME, else the password database's home
FolderItem Temporary();  // $TMPDIR, else /tmp
// The program's own folder for its temporary files, made once per run with mode
// 0700 under a name nobody can know in advance: inside $XDG_RUNTIME_DIR when that
// folder is the user's and closed to others, else inside Temporary(). It goes,
// with what is left in it, when the program ends. Null when none can be made.
// The run holds a lock on it while it lives. It is made by the writers' walk:
// a $TMPDIR that is another user's link is refused (null, with the reason).
FolderItem PrivateTemporary(std::string* why = nullptr);
// The run's private folder goes now, with what is left in it: the end of a
// run that ends without its static objects' destructors (a signal raised
// again after the program's clean-up). A later PrivateTemporary() makes another.
void RemovePrivateTemporary();
// Removes the folders that runs of the program which are no longer alive (a
// run that was killed) left where PrivateTemporary() makes them: only real
// folders (links are never followed) named as the program names them, of the
// user's, of mode 0700, whose lock no running program holds; a link inside is
// removed, not what it names. The number removed.
int64_t RemoveLeftoverPrivateFolders();
}  // namespace SpecialFolder

// A new file in SpecialFolder::PrivateTemporary() holding `bytes`: created
// exclusively (O_CREAT|O_EXCL|O_NOFOLLOW, mode 0600) under a random name ending
// in `suffix`, so no one else can have put a file or a link at its name. Null
// with the reason in *error when it cannot be made or written.
FolderItem MakePrivateTemporaryFile(std::string_view suffix, std::string_view bytes, std::string* error = nullptr);

// --- reading ---
// The whole file as bytes, nothing converted; nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const FolderItem& f);

// Why ReadRegularFile or ReadChosenFile gave nothing. Refused: a link the
// rules refuse (ReadChosenFile).
enum class ReadRefusal { None, Missing, NotAFile, Unreadable, TooLarge, Refused };
// The whole file as bytes, for files from outside the program (prefs, documents,
// lists): only a regular file (links followed) is opened, so a folder, a FIFO or a
// device never blocks or floods the reader, and no more than `maxBytes` are read,
// whatever length the file reports. nullopt with the reason otherwise.
std::optional<std::string> ReadRegularFile(const FolderItem& f, uint64_t maxBytes, ReadRefusal* why = nullptr);
// A file the user named to be opened (a document), read as ReadRegularFile
// reads, but reached by the writers' walk (see WriteFileAtomic) and read from
// the folder the walk holds, so a link swapped in after the check is never
// followed. Links of the user's or root's are followed; another user's link is
// followed only when the file it leads to is theirs too (what they could have
// put there themselves), and refused otherwise: nobody else chooses which of
// the user's files is opened. Refused: *reason says why in the writers' words,
// naming the link ("... it belongs to another user (name, user N)", "... its
// links lead round in a loop").
std::optional<std::string> ReadChosenFile(const FolderItem& f, uint64_t maxBytes, ReadRefusal* why = nullptr,
                                          std::string* reason = nullptr);
// What ReadChosenFile would say of `f` without reading it: None for a file it
// would read, NotAFile for a device, a FIFO or a folder.
ReadRefusal CheckChosenFile(const FolderItem& f, std::string* reason = nullptr);

// A text file read whole at open. Line ends CR, LF and CR LF all end a line.
class TextInputStream {
public:
    static std::unique_ptr<TextInputStream> Open(const FolderItem& f);  // null when unreadable
    std::string ReadAll();                                              // the rest of the file, unchanged
    std::string ReadLine();  // the next line without its line end; "" at the end
    bool EndOfFile() const { return pos_ >= text_.size(); }
    void Close() {}

private:
    std::string text_;
    size_t pos_ = 0;
};

// --- writing ---
// Writes `bytes` to a temporary file beside `target`, syncs it and renames it over
// the target. On failure the old file is untouched, the temporary is removed,
// false is returned and `error` says why. A new file gets mode 0666 less the
// umask; a replaced file keeps its mode.
//
// Symbolic links on the way and at the target are followed (a target link
// stays, and its file gets the bytes) when they belong to the user or to root,
// wherever they sit; another user's link is refused with a reason naming it and
// its owner, and so is a link that leads to another user's file: someone who can
// put a link where the user saves must never steer a write onto one of the
// user's files. The path is walked part by part on descriptors (O_PATH |
// O_NOFOLLOW, each part judged by fstat), and the file is made and named
// relative to the folder that was checked, so a link swapped in after the
// check is never followed.
//
// The temporary has no name while it is written (O_TMPFILE) where the file system
// allows it, so a program killed in the middle leaves nothing behind; it gets its
// hidden name only for the rename.
bool WriteFileAtomic(const FolderItem& target, std::string_view bytes, std::string* error = nullptr);
// Where a write to `target` lands by the rules above: the file at the end of its
// links (a new one where nothing stands yet), or a folder when a link leads to
// one; nullopt with the reason when the rules refuse. `asUser` stands in for the
// running user's id (tests of the rules for another user's links).
std::optional<std::filesystem::path> ResolveWriteTarget(const FolderItem& target, std::string* why = nullptr,
                                                        std::optional<unsigned> asUser = std::nullopt);
// True when target is a regular file holding exactly these bytes: writing them
// again would change nothing but the file's date (and cost a sync).
bool FileHolds(const FolderItem& target, std::string_view bytes);

// While one lives, atomic writes skip their own fsync of the file and of its
// folder (a sync costs milliseconds, and a batch writes thousands of files); when
// the last one ends, the file systems written to are synced once and every folder
// written into is synced. A write is still a temporary file renamed into place.
class DeferredSync {
public:
    DeferredSync();
    // When the last one to end was made `inBackground`, that sync runs on a
    // thread of its own while the program goes on (a file system shared with
    // other work can take a quarter of a second to sync); FinishSyncs waits
    // for it. The thread only syncs and closes the folders it was handed.
    explicit DeferredSync(bool inBackground);
    ~DeferredSync();
    DeferredSync(const DeferredSync&) = delete;
    DeferredSync& operator=(const DeferredSync&) = delete;
    // True while some DeferredSync lives.
    static bool active();
    // Returns once a sync begun in the background has reached the disk.
    static void FinishSyncs();

private:
    bool inBackground_ = false;
};

// An output stream that collects its bytes in a temporary file beside the target
// and puts them in place on Close. Destroyed without Close it commits too, unless
// an exception is unwinding it: then nothing changes and the temporary is removed.
class AtomicOutputStream {
public:
    // Null when the temporary cannot be created (missing folder, no permission),
    // the target is a folder or a file the user may not write, or it is a link the
    // rules above refuse; *error says which.
    static std::unique_ptr<AtomicOutputStream> Create(const FolderItem& target, std::string* error = nullptr);
    virtual ~AtomicOutputStream();
    AtomicOutputStream(const AtomicOutputStream&) = delete;
    AtomicOutputStream& operator=(const AtomicOutputStream&) = delete;

    void Write(std::string_view bytes);
    // The parts one after the other, handed to the file together (a document's
    // headers, preview and text) without a copy into the buffer.
    void Write(std::initializer_list<std::string_view> parts);
    bool Close();    // commit; false (old file kept) when any write failed
    void Abandon();  // drop what was written; the target stays as it was
    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }
    const FolderItem& Target() const { return target_; }

private:
    AtomicOutputStream() = default;

    FolderItem target_;
    int dirFd_ = -1;     // the folder walked to, held open: the file is named in it, never by path
    std::string name_;   // the file's name in that folder
    std::string temp_;   // the temporary's name there; empty while it has none (O_TMPFILE)
    int unwinding_ = 0;  // exceptions in flight when the stream was made
    int fd_ = -1;
    bool failed_ = false;
    bool done_ = false;
    std::string error_;
    std::string buffer_;
    static constexpr size_t kBufferSize = size_t(1) << 16;
    void writeAll(std::string_view bytes);
    void writeAll(std::vector<std::string_view> parts);
    void flushBuffer();
    bool replaces_ = false;                // the target stood there when the stream was made
    bool linkAs(const std::string& name);  // names the unnamed temporary in the folder; never replaces
    bool nameTemporary();                  // links the unnamed temporary under a hidden name beside the target
    friend class TextOutputStream;
    friend class BinaryStream;
};

// Text output: Write puts text as given, WriteLine adds the line end `Delimiter`
// ("\n" unless set; the program's own files use "\r").
class TextOutputStream {
public:
    // Replaces on Close; null (with *error) as AtomicOutputStream::Create.
    static std::unique_ptr<TextOutputStream> Create(const FolderItem& target, std::string* error = nullptr);
    void Write(std::string_view text) { out_->Write(text); }
    void WriteLine(std::string_view text = {}) {
        out_->Write(text);
        out_->Write(Delimiter);
    }
    bool Close() { return out_->Close(); }
    void Abandon() { out_->Abandon(); }
    bool Failed() const { return out_->Failed(); }
    const std::string& Error() const { return out_->Error(); }
    std::string Delimiter = "\n";

private:
    std::unique_ptr<AtomicOutputStream> out_;
};

// Binary output with byte order for numbers (big-endian unless LittleEndian is set).
class BinaryStream {
public:
    // Replaces on Close; null (with *error) as AtomicOutputStream::Create.
    static std::unique_ptr<BinaryStream> Create(const FolderItem& target, std::string* error = nullptr);
    void Write(std::string_view bytes) { out_->Write(bytes); }
    void Write(std::initializer_list<std::string_view> parts) { out_->Write(parts); }
    void WriteUInt8(uint8_t v);
    void WriteUInt16(uint16_t v);
    void WriteUInt32(uint32_t v);
    bool Close() { return out_->Close(); }
    void Abandon() { out_->Abandon(); }
    bool Failed() const { return out_->Failed(); }
    const std::string& Error() const { return out_->Error(); }
    bool LittleEndian = false;

private:
    std::unique_ptr<AtomicOutputStream> out_;
};

// --- names and places made from data ---
// A file name safe to create from data: "/", "\", NUL and other control characters
// become "_"; a name of only dots (".", "..") or an empty one becomes "_"; leading
// and trailing blanks go; longer than `maxBytes` it is cut at a character boundary,
// keeping an extension of up to 16 bytes.
std::string CleanFileName(std::string_view name, size_t maxBytes = 200);
// True when `p` lies inside `folder` (or is the folder itself when allowSelf), after
// resolving "..", "." and symbolic links of the parts that exist.
bool IsInside(const FolderItem& folder, const FolderItem& p, bool allowSelf = false);
// The child of `folder` for a name from data: cleaned, and null if it would still
// leave the folder.
FolderItem SafeChild(const FolderItem& folder, std::string_view dataName);

}  // namespace fw
