#include "framework/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "framework/text.h"

namespace fs = std::filesystem;

namespace fw {

namespace {
std::string envOr(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// The umask, read without leaving it changed.
mode_t currentUmask() {
    mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

// A new folder of mode 0700 in `base`, named `prefix` and six random letters,
// made by the writers' walk (defined with it below); its path, links resolved,
// and a descriptor open on it in *fd. Nullopt with the reason otherwise.
std::optional<fs::path> makeRunFolder(const fs::path& base, std::string_view prefix, int* fd, std::string* why);
// The folder at `path` open for listing (O_RDONLY), reached by the same walk;
// -1 when the walk does not end at a folder.
int openWalkedFolder(const fs::path& path);
}  // namespace

// --- FolderItem ---

FolderItem::FolderItem(fs::path p) : path_(std::move(p)) {
    if (!path_.empty() && path_.is_relative()) {
        std::error_code ec;
        fs::path abs = fs::absolute(path_, ec);
        if (!ec) path_ = abs;
    }
}

std::string FolderItem::NativePath() const { return path_.string(); }

std::string FolderItem::Name() const {
    fs::path p = path_;
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p.filename().string();
}

bool FolderItem::Exists() const {
    std::error_code ec;
    return !path_.empty() && fs::exists(path_, ec);
}

bool FolderItem::Directory() const {
    std::error_code ec;
    return !path_.empty() && fs::is_directory(path_, ec);
}

bool FolderItem::IsReadable() const { return !path_.empty() && ::access(path_.c_str(), R_OK) == 0; }

bool FolderItem::IsWriteable() const {
    if (path_.empty()) return false;
    if (Exists()) return ::access(path_.c_str(), W_OK) == 0;
    FolderItem parent = Parent();
    return parent.Directory() && ::access(parent.path_.c_str(), W_OK) == 0;
}

int FolderItem::Permissions() const {
    struct stat st {};
    if (path_.empty() || ::stat(path_.c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 07777);
}

int64_t FolderItem::Length() const {
    std::error_code ec;
    if (path_.empty() || !fs::is_regular_file(path_, ec)) return 0;
    auto n = fs::file_size(path_, ec);
    return ec ? 0 : static_cast<int64_t>(n);
}

std::optional<Date> FolderItem::ModificationDate() const {
    struct stat st {};
    if (path_.empty() || ::stat(path_.c_str(), &st) != 0) return std::nullopt;
    std::tm tm{};
    time_t t = st.st_mtime;
    if (!::localtime_r(&t, &tm)) return std::nullopt;
    return Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::vector<FolderItem> FolderItem::Children() const {
    std::vector<FolderItem> out;
    if (!Directory()) return out;
    std::error_code ec;
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) out.emplace_back(it->path());
    std::sort(out.begin(), out.end(), [](const FolderItem& a, const FolderItem& b) {
        std::string na = a.Name(), nb = b.Name();
        int c = compare(na, nb);
        return c != 0 ? c < 0 : na < nb;
    });
    return out;
}

int64_t FolderItem::Count() const { return static_cast<int64_t>(Children().size()); }

FolderItem FolderItem::Item(int64_t index) const {
    auto kids = Children();
    if (index < 1 || index > static_cast<int64_t>(kids.size())) return {};
    return kids.at(static_cast<size_t>(index - 1));
}

FolderItem FolderItem::Parent() const {
    if (path_.empty()) return {};
    fs::path p = path_;
    if (!p.has_filename() && p != p.root_path()) p = p.parent_path();  // "dir/" form
    if (p == p.root_path()) return {};
    return FolderItem(p.parent_path());
}

FolderItem FolderItem::Child(std::string_view name) const {
    if (path_.empty()) return {};
    return FolderItem(path_ / fs::path(std::string(name)));
}

std::string FolderItem::FolderProblem() const {
    struct stat st {};
    if (!path_.empty() && ::stat(path_.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? "" : "is not a folder";
    if (!path_.empty() && errno == ELOOP) return "cannot be reached: its symbolic links lead round in a loop";
    return "is missing";
}

bool FolderItem::Delete() const {
    if (path_.empty()) return false;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path_, ec))) return true;
    fs::remove(path_, ec);  // refuses a folder that is not empty
    return !ec && !fs::exists(fs::symlink_status(path_, ec));
}

bool FolderItem::Rename(std::string_view newName) {
    if (path_.empty() || newName.empty() || newName.find('/') != std::string_view::npos || newName == "." ||
        newName == ".." || newName.find('\0') != std::string_view::npos)
        return false;
    fs::path target = path_.parent_path() / fs::path(std::string(newName));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) return false;
    fs::rename(path_, target, ec);
    if (ec) return false;
    path_ = target;
    return true;
}

bool FolderItem::MoveTo(const FolderItem& target) {
    if (path_.empty() || target.path_.empty()) return false;
    std::error_code ec;
    fs::rename(path_, target.path_, ec);
    if (ec) return false;
    path_ = target.path_;
    return true;
}

// --- special folders ---

namespace SpecialFolder {

FolderItem Bundle() {
    std::string env = envOr("VRX_BUNDLE");
    if (!env.empty()) return FolderItem(fs::path(env));
    // The executable does not move while it runs: its place is read once.
    static const fs::path fromTheExecutable = [] {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path() : exe.parent_path().parent_path();
    }();
    if (fromTheExecutable.empty()) {
        std::error_code ec;
        return FolderItem(fs::current_path(ec));
    }
    return FolderItem(fromTheExecutable);
}

FolderItem Resources() { return Bundle().Child("Resources"); }
FolderItem Data() { return Bundle().Child("Data"); }
FolderItem Templates() {
    // Asked after every scripted save: the folder is joined again only when
    // the bundle is another ($VRX_BUNDLE set or changed).
    thread_local FolderItem bundle, templates;
    FolderItem now = Bundle();
    if (templates.IsNull() || now.Path().native() != bundle.Path().native()) {
        templates = now.Child("Templates");
        bundle = std::move(now);
    }
    return templates;
}
FolderItem CustomFormats() { return Bundle().Child("Custom Formats"); }

FolderItem Home() {
    std::string env = envOr("HOME");
    if (!env.empty()) return FolderItem(fs::path(env));
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return FolderItem(fs::path(pw->pw_dir));
    return FolderItem(fs::path("/"));
}

FolderItem Preferences() {
    std::string env = envOr("XDG_CONFIG_HOME");
    FolderItem f = !env.empty() && fs::path(env).is_absolute() ? FolderItem(fs::path(env) / "VRX")
                                                               : Home().Child(".config").Child("VRX");
    // Made by the rule the writers keep: never through another user's link
    // (whose writes would be refused anyway).
    if (!f.Directory()) f.CreateAsFolder();
    return f;
}

FolderItem Documents() {
    std::string env = envOr("XDG_DOCUMENTS_DIR");
    if (!env.empty() && fs::path(env).is_absolute()) return FolderItem(fs::path(env));
    FolderItem docs = Home().Child("Documents");
    return docs.Directory() ? docs : Home();
}

FolderItem Temporary() {
    std::string env = envOr("TMPDIR");
    if (!env.empty() && fs::path(env).is_absolute()) return FolderItem(fs::path(env));
    return FolderItem(fs::path("/tmp"));
}

namespace {
// A real folder (not a link) of the user's that nobody else may enter.
bool isPrivateFolder(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The run's private folder, removed when the program ends normally. A child
// process made by fork shares it and leaves it to its parent. While the run
// lives it holds a lock on the folder (flock on the folder itself): a later
// start removes a folder of the program's whose lock nobody holds, which is
// what a run that was killed leaves behind.
struct PrivateFolder {
    fs::path path;
    pid_t maker = 0;
    int lock = -1;
    void remove() {
        if (path.empty() || ::getpid() != maker) return;
        std::error_code ec;
        fs::remove_all(path, ec);
        if (lock >= 0) ::close(lock);
        lock = -1;
        path.clear();
    }
};

// Never destroyed, as the other records of this file the program's end uses:
// an end that runs in the exit handlers (an exit() from inside a library)
// comes after the destructors of whatever was made later than its handler.
// The folder goes at the normal end by an exit handler of its own.
PrivateFolder& runFolder() {
    static auto* folder = [] {
        auto* made = new PrivateFolder;
        std::atexit([] { runFolder().remove(); });
        return made;
    }();
    return *folder;
}

// Where the run's folder is made: $XDG_RUNTIME_DIR is the user's own and
// cleared at logout; a copy of it that others can enter is passed over for
// the shared temporary folder, where the run's folder is made with mode 0700
// under a random name.
fs::path privateBase() {
    const std::string runtime = envOr("XDG_RUNTIME_DIR");
    return !runtime.empty() && fs::path(runtime).is_absolute() && isPrivateFolder(runtime) ? fs::path(runtime)
                                                                                           : Temporary().Path();
}

constexpr std::string_view kRunFolderPrefix = "vrx-";

// "vrx-" and the six random letters the run's folder is named with.
bool isRunFolderName(std::string_view name) {
    if (name.size() != kRunFolderPrefix.size() + 6 || name.substr(0, kRunFolderPrefix.size()) != kRunFolderPrefix)
        return false;
    return std::all_of(name.begin() + kRunFolderPrefix.size(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes what the folder open at `dirFd` holds, never following a link (a
// link is removed, not what it names). False when something stayed.
bool removeContents(int dirFd) {
    const int listFd = ::dup(dirFd);
    if (listFd < 0) return false;
    DIR* d = ::fdopendir(listFd);
    if (d == nullptr) {
        ::close(listFd);
        return false;
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
    bool all = true;
    for (const std::string& name : names) {
        if (::unlinkat(dirFd, name.c_str(), 0) == 0) continue;
        const int sub = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) {
            all = false;
            continue;
        }
        const bool emptied = removeContents(sub);
        ::close(sub);
        if (!emptied || ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0) all = false;
    }
    return all;
}
}  // namespace

void RemovePrivateTemporary() { runFolder().remove(); }

FolderItem PrivateTemporary(std::string* why) {
    PrivateFolder& folder = runFolder();
    if (!folder.path.empty() && ::getpid() == folder.maker && isPrivateFolder(folder.path))
        return FolderItem(folder.path);
    folder.path.clear();
    if (folder.lock >= 0 && ::getpid() == folder.maker) ::close(folder.lock);
    folder.lock = -1;
    const fs::path base = privateBase();
    // A start that clears leftovers may take a folder just made, before its
    // lock is held: then another is made.
    for (int attempt = 0; attempt < 5; ++attempt) {
        int lock = -1;
        const auto made = makeRunFolder(base, kRunFolderPrefix, &lock, why);
        if (!made) return {};
        struct stat st {};
        if (::flock(lock, LOCK_EX) != 0 || ::fstat(lock, &st) != 0 || st.st_nlink == 0) {
            ::close(lock);
            continue;
        }
        if (!isPrivateFolder(*made)) {
            ::close(lock);
            if (why) *why = "The folder " + made->string() + " made for the program's temporary files is not private";
            return {};
        }
        folder.path = *made;
        folder.maker = ::getpid();
        folder.lock = lock;
        return FolderItem(*made);
    }
    if (why) *why = "The folder made for the program's temporary files was taken away at once, five times over";
    return {};
}

int64_t RemoveLeftoverPrivateFolders() {
    // Never through another user's link: what is removed is chosen by name.
    const int baseFd = openWalkedFolder(privateBase());
    if (baseFd < 0) return 0;
    std::vector<std::string> names;
    if (const int listFd = ::dup(baseFd); listFd >= 0) {
        if (DIR* d = ::fdopendir(listFd)) {
            while (const dirent* e = ::readdir(d))
                if (isRunFolderName(e->d_name)) names.push_back(e->d_name);
            ::closedir(d);
        } else {
            ::close(listFd);
        }
    }
    const PrivateFolder& own = runFolder();
    int64_t removed = 0;
    struct stat mine {};
    const bool haveOwn = own.lock >= 0 && ::fstat(own.lock, &mine) == 0;
    for (const std::string& name : names) {
        // Only a real folder (a link is not followed), the user's own, of the
        // mode the run's folder is made with, locked by no running program,
        // and not this run's.
        const int fd = ::openat(baseFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (haveOwn && ::fstat(fd, &st) == 0 && st.st_dev == mine.st_dev && st.st_ino == mine.st_ino) {
            ::close(fd);
            continue;
        }
        const bool ours =
            ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
        if (ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && removeContents(fd) &&
            ::unlinkat(baseFd, name.c_str(), AT_REMOVEDIR) == 0)
            ++removed;
        ::close(fd);  // the lock goes with it
    }
    ::close(baseFd);
    return removed;
}

}  // namespace SpecialFolder

FolderItem MakePrivateTemporaryFile(std::string_view suffix, std::string_view bytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return FolderItem();
    };
    std::string why;
    const FolderItem folder = SpecialFolder::PrivateTemporary(&why);
    if (folder.IsNull()) return fail("Could not make a private temporary folder: " + why);
    if (suffix.find('/') != std::string_view::npos || suffix.find('\0') != std::string_view::npos)
        return fail("Not a file name ending: " + std::string(suffix));
    std::string pattern = (folder.Path() / ("vrx-XXXXXX" + std::string(suffix))).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = ::mkostemps(buf.data(), int(suffix.size()), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return fail(errnoText("Could not make a temporary file"));
    const FolderItem made{fs::path(buf.data())};
    size_t off = 0;
    while (off < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string why = errnoText("Could not write " + made.Name());
            ::close(fd);
            ::unlink(buf.data());
            return fail(why);
        }
        off += size_t(n);
    }
    if (::close(fd) != 0) {
        const std::string why = errnoText("Could not write " + made.Name());
        ::unlink(buf.data());
        return fail(why);
    }
    return made;
}

// --- reading ---

namespace {
// What the file open for reading at `fd` holds, up to `maxBytes`; the
// descriptor is closed.
std::optional<std::string> readAndClose(int fd, uint64_t maxBytes, ReadRefusal* why) {
    auto refuse = [&](ReadRefusal r) -> std::optional<std::string> {
        ::close(fd);
        if (why) *why = r;
        return std::nullopt;
    };
    std::string data;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(ReadRefusal::Unreadable);
        }
        if (n == 0) break;
        if (data.size() + size_t(n) > maxBytes) return refuse(ReadRefusal::TooLarge);
        data.append(buf, size_t(n));
    }
    ::close(fd);
    return data;
}
}  // namespace

// A read that fails part way (an I/O error, a process's file under /proc gone
// as it ends) gives nothing, as a file that cannot be opened does: read
// through a stream, the failure came as an exception.
std::optional<std::string> ReadWholeFile(const FolderItem& f) {
    if (f.IsNull() || f.Directory()) return std::nullopt;
    const int fd = ::open(f.Path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return readAndClose(fd, UINT64_MAX, nullptr);
}

std::optional<std::string> ReadRegularFile(const FolderItem& f, uint64_t maxBytes, ReadRefusal* why) {
    auto refuse = [&](ReadRefusal r) -> std::optional<std::string> {
        if (why) *why = r;
        return std::nullopt;
    };
    if (why) *why = ReadRefusal::None;
    if (f.IsNull()) return refuse(ReadRefusal::Missing);
    std::error_code ec;
    const auto st = std::filesystem::status(f.Path(), ec);
    if (ec || !std::filesystem::exists(st)) return refuse(ReadRefusal::Missing);
    if (!std::filesystem::is_regular_file(st)) return refuse(ReadRefusal::NotAFile);
    // O_NONBLOCK: should the name be swapped for a FIFO after the test, the open
    // still returns at once.
    const int fd = ::open(f.Path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse(ReadRefusal::Unreadable);
    struct stat fs {};
    if (::fstat(fd, &fs) != 0 || !S_ISREG(fs.st_mode)) {
        ::close(fd);
        return refuse(ReadRefusal::NotAFile);
    }
    return readAndClose(fd, maxBytes, why);
}

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& f) {
    auto text = ReadWholeFile(f);
    if (!text) return nullptr;
    auto s = std::unique_ptr<TextInputStream>(new TextInputStream());
    s->text_ = std::move(*text);
    return s;
}

std::string TextInputStream::ReadAll() {
    std::string rest = text_.substr(std::min(pos_, text_.size()));
    pos_ = text_.size();
    return rest;
}

std::string TextInputStream::ReadLine() {
    if (pos_ >= text_.size()) return {};
    size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string::npos) {
        std::string line = text_.substr(pos_);
        pos_ = text_.size();
        return line;
    }
    std::string line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    return line;
}

// --- atomic writing ---

namespace {
bool refuse(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

// The kernel's own bound on the links one path may cross (ELOOP past it).
constexpr int kMaxLinks = 40;

// A descriptor that closes itself.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            reset();
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// The name of a link's owner for a refusal: the account's name, else its number.
std::string ownerName(uid_t uid) {
    passwd pw{};
    passwd* found = nullptr;
    std::vector<char> buf(16384);
    if (::getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name)
        return std::string(found->pw_name) + ", user " + std::to_string(uid);
    return "user " + std::to_string(uid);
}

// The text of the symbolic link `fd` was opened on (O_PATH | O_NOFOLLOW).
std::optional<fs::path> linkText(int fd) {
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = ::readlinkat(fd, "", buf.data(), buf.size());
    if (n <= 0 || size_t(n) >= buf.size()) return std::nullopt;
    return fs::path(std::string(buf.data(), size_t(n)));
}

// A path walked part by part on descriptors, the way the kernel walks it,
// except that a symbolic link is followed only when it belongs to the user or
// to root. Each part is opened without following it (O_PATH | O_NOFOLLOW) and
// judged on what was opened (fstat), so the folder a write goes into is the
// one that was checked: a link swapped in after the check is never followed,
// because nothing is looked up by name again.
class PathWalk {
public:
    enum class End { Folder, File, Missing, Refused };
    // What the walk does with another user's link: refuses it (a write), or
    // follows it and keeps it in othersLinks() for the reader to judge once it
    // knows whose file the path leads to.
    enum class Others { Refused, Kept };

    explicit PathWalk(uid_t self, Others others = Others::Refused) : self_(self), others_(others) { toRoot(); }

    // Walks `text` as a folder from where the walk stands (from the root when
    // it is absolute). Missing: a part is not there (or is no folder); the
    // whole path as written is then in missing(). With `toFile`, the last part
    // may be something else than a folder (a file, a device, a FIFO): File,
    // with it open (O_PATH) in file() and its status in fileStatus(), in the
    // folder dir().
    End walk(const fs::path& text, std::string* why, bool toFile = false) {
        if (text.is_absolute()) toRoot();
        std::vector<fs::path> rest;
        putInFront(rest, text);
        while (!rest.empty()) {
            const fs::path part = rest.back();
            rest.pop_back();
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                // The folder reached holds no link, so ".." is its real parent.
                Fd up(::openat(dir_.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (up.get() < 0) return fail(why, errnoText("Could not open the folder above " + at_.string()));
                dir_ = std::move(up);
                at_ = at_.parent_path();
                continue;
            }
            const fs::path next = at_ / part;
            Fd fd(::openat(dir_.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            struct stat st {};
            if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
                if (errno != ENOENT && errno != ENOTDIR) return fail(why, errnoText("Could not open " + next.string()));
                return missingAt(next, rest);
            }
            if (S_ISDIR(st.st_mode)) {
                dir_ = std::move(fd);
                at_ = next;
                continue;
            }
            if (!S_ISLNK(st.st_mode)) {
                if (!toFile || !rest.empty()) return missingAt(next, rest);  // a file where a folder should be
                file_ = std::move(fd);
                fileStatus_ = st;
                fileName_ = part.string();
                return End::File;
            }
            if (!follow(fd.get(), st, next, rest, why)) return End::Refused;
        }
        return End::Folder;
    }

    // Follows the link `fd` opened at `next` when the rule lets it: its text
    // goes in front of what is left to walk.
    bool follow(int fd, const struct stat& st, const fs::path& next, std::vector<fs::path>& rest, std::string* why) {
        if (++links_ > kMaxLinks)
            return refuse(why,
                          "Will not follow the symbolic link " + next.string() + ": its links lead round in a loop");
        if (!mayFollow(st)) {
            if (others_ == Others::Refused) return refuse(why, othersLinkRefusal(next, st.st_uid));
            othersLinks_.emplace_back(next, st.st_uid);
        }
        const auto text = linkText(fd);
        if (!text || text->empty()) return refuse(why, "Could not read the symbolic link " + next.string());
        lastLink_ = next;
        if (text->is_absolute()) toRoot();
        putInFront(rest, *text);
        return true;
    }

    static std::string othersLinkRefusal(const fs::path& link, uid_t owner) {
        return "Will not follow the symbolic link " + link.string() + ": it belongs to another user (" +
               ownerName(owner) + ")";
    }

    bool mayFollow(const struct stat& link) const { return link.st_uid == self_ || link.st_uid == 0; }
    int dir() const { return dir_.get(); }
    int file() const { return file_.get(); }
    const struct stat& fileStatus() const { return fileStatus_; }
    const std::string& fileName() const { return fileName_; }
    const std::vector<std::pair<fs::path, uid_t>>& othersLinks() const { return othersLinks_; }
    Fd takeDir() { return std::move(dir_); }
    const fs::path& at() const { return at_; }
    const fs::path& missing() const { return missing_; }
    const fs::path& lastLink() const { return lastLink_; }
    void forgetLastLink() { lastLink_.clear(); }
    int& links() { return links_; }

private:
    static void putInFront(std::vector<fs::path>& rest, const fs::path& text) {
        std::vector<fs::path> parts;
        for (const fs::path& part : text.relative_path()) parts.push_back(part);
        rest.insert(rest.end(), parts.rbegin(), parts.rend());
    }

    void toRoot() {
        dir_ = Fd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        at_ = "/";
    }

    End missingAt(const fs::path& next, const std::vector<fs::path>& rest) {
        // Not normalised: "missing/.." leads nowhere, as the system has it.
        missing_ = next;
        for (auto it = rest.rbegin(); it != rest.rend(); ++it) missing_ /= *it;
        return End::Missing;
    }

    End fail(std::string* why, const std::string& text) {
        refuse(why, text);
        return End::Refused;
    }

    uid_t self_;
    Others others_;
    Fd dir_;
    Fd file_;
    struct stat fileStatus_ {};
    std::string fileName_;
    std::vector<std::pair<fs::path, uid_t>> othersLinks_;  // another user's links followed, with their owners
    fs::path at_;
    fs::path missing_;
    fs::path lastLink_;  // the last symbolic link crossed, so that a refusal can name it
    int links_ = 0;
};

// A refusal for a write that a link sends into a folder which is not there.
bool refuseMissingFolder(std::string* why, const fs::path& link, const fs::path& folder) {
    return refuse(why, "Will not write through the symbolic link " + link.string() + ": it leads to " +
                           folder.string() + ", which does not exist");
}

// Where a write lands: the folder, held open, and the file's name in it.
struct WriteTarget {
    Fd dir;            // O_PATH descriptor of the folder; -1 when the folder is missing
    fs::path folder;   // its path, links resolved
    std::string name;  // the file's name in it; "" when a link names a folder
    fs::path missing;  // the path as written from the first part that is not there
    fs::path whole() const {
        if (!missing.empty()) return missing;
        return name.empty() ? folder : folder / name;
    }
};

// The file that a write to `target` should replace. A symbolic link is followed
// so that the link stays and its file gets the new contents, but only a link of
// the user's or root's leading to a file of the user's (or to none yet): someone
// who can put a link where the user saves (a shared folder, a guessed name) must
// not be able to point the write at another of the user's files.
std::optional<WriteTarget> openTarget(const fs::path& target, std::string* why, uid_t self) {
    PathWalk walk(self);
    WriteTarget out;
    switch (walk.walk(target.parent_path(), why)) {
        case PathWalk::End::Refused:
            return std::nullopt;
        case PathWalk::End::Missing:
            if (!walk.lastLink().empty()) {
                refuseMissingFolder(why, walk.lastLink(), walk.missing());
                return std::nullopt;
            }
            out.missing = walk.missing() / target.filename();
            return out;
        case PathWalk::End::Folder:
        case PathWalk::End::File:  // not asked for
            break;
    }
    std::string name = target.filename().string();
    fs::path link;  // the last link of the file's own chain
    for (;;) {
        struct stat st {};
        const bool there = ::fstatat(walk.dir(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (!there || !S_ISLNK(st.st_mode)) {
            if (there && !link.empty() && st.st_uid != self) {
                refuse(why, "Will not write through the symbolic link " + link.string() +
                                ": it leads to a file of another user");
                return std::nullopt;
            }
            break;  // a file, a folder, or a new file
        }
        const fs::path at = walk.at() / name;
        if (++walk.links() > kMaxLinks) {
            refuse(why, "Will not follow the symbolic link " + target.string() + ": its links lead round in a loop");
            return std::nullopt;
        }
        if (!walk.mayFollow(st)) {
            refuse(why, "Will not write through the symbolic link " + at.string() + ": it belongs to another user (" +
                            ownerName(st.st_uid) + ")");
            return std::nullopt;
        }
        Fd fd(::openat(walk.dir(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        const auto text = fd.get() >= 0 ? linkText(fd.get()) : std::nullopt;
        if (!text || text->empty()) {
            refuse(why, "Could not read the symbolic link " + at.string());
            return std::nullopt;
        }
        // The link's owner may have changed since the fstatat: judge the one opened.
        struct stat opened {};
        if (::fstat(fd.get(), &opened) != 0 || !S_ISLNK(opened.st_mode) || !walk.mayFollow(opened)) {
            refuse(why, "Will not write through the symbolic link " + at.string() + ": it belongs to another user (" +
                            ownerName(opened.st_uid) + ")");
            return std::nullopt;
        }
        link = at;
        const fs::path leaf = text->filename();
        if (leaf.empty() || leaf == "." || leaf == "..") {
            // The link names a folder.
            walk.forgetLastLink();
            const auto end = walk.walk(*text, why);
            if (end == PathWalk::End::Refused) return std::nullopt;
            if (end == PathWalk::End::Missing) {
                out.missing = walk.missing();
                return out;
            }
            out.folder = walk.at();
            out.dir = walk.takeDir();
            return out;
        }
        const auto end = walk.walk(text->parent_path(), why);
        if (end == PathWalk::End::Refused) return std::nullopt;
        if (end == PathWalk::End::Missing) {
            refuseMissingFolder(why, link, walk.missing());
            return std::nullopt;
        }
        name = leaf.string();
    }
    out.folder = walk.at();
    out.name = name;
    out.dir = walk.takeDir();
    return out;
}

}  // namespace

std::optional<fs::path> ResolveWriteTarget(const FolderItem& target, std::string* why, std::optional<unsigned> asUser) {
    if (target.IsNull()) {
        refuse(why, "No file name");
        return std::nullopt;
    }
    auto opened = openTarget(target.Path(), why, asUser ? uid_t(*asUser) : ::geteuid());
    if (!opened) return std::nullopt;
    return opened->whole();
}

namespace {
// The file the user named, reached by the walk as a write's target is, but
// following another user's links only to a file of theirs. The walk's end
// holds the file (O_PATH) and its folder when the result is None.
ReadRefusal walkToChosen(PathWalk& walk, const FolderItem& f, std::string* reason) {
    if (f.IsNull()) return ReadRefusal::Missing;
    switch (walk.walk(f.Path(), reason, true)) {
        case PathWalk::End::Refused:
            return ReadRefusal::Refused;
        case PathWalk::End::Missing:
            return ReadRefusal::Missing;
        case PathWalk::End::Folder:
            return ReadRefusal::NotAFile;
        case PathWalk::End::File:
            break;
    }
    // Another user's link leads where they choose: to a document of theirs
    // (what they could have put there themselves), never to one of the
    // user's own or a third's, which would let them choose what is opened.
    for (const auto& [link, owner] : walk.othersLinks())
        if (walk.fileStatus().st_uid != owner) {
            refuse(reason, PathWalk::othersLinkRefusal(link, owner));
            return ReadRefusal::Refused;
        }
    return S_ISREG(walk.fileStatus().st_mode) ? ReadRefusal::None : ReadRefusal::NotAFile;
}
}  // namespace

ReadRefusal CheckChosenFile(const FolderItem& f, std::string* reason) {
    PathWalk walk(::geteuid(), PathWalk::Others::Kept);
    return walkToChosen(walk, f, reason);
}

std::optional<std::string> ReadChosenFile(const FolderItem& f, uint64_t maxBytes, ReadRefusal* why,
                                          std::string* reason) {
    auto refused = [&](ReadRefusal r) -> std::optional<std::string> {
        if (why) *why = r;
        return std::nullopt;
    };
    if (why) *why = ReadRefusal::None;
    PathWalk walk(::geteuid(), PathWalk::Others::Kept);
    if (const ReadRefusal r = walkToChosen(walk, f, reason); r != ReadRefusal::None) return refused(r);
    // Opened by its name in the folder the walk holds, never following a link,
    // and taken only when it is the file the walk judged. O_NONBLOCK: a FIFO
    // swapped in meanwhile still opens at once (and is then not the file).
    const int fd = ::openat(walk.dir(), walk.fileName().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return refused(ReadRefusal::Unreadable);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_dev != walk.fileStatus().st_dev || st.st_ino != walk.fileStatus().st_ino) {
        ::close(fd);
        return refused(ReadRefusal::Unreadable);
    }
    return readAndClose(fd, maxBytes, why);
}

namespace {
// The one place the program makes a folder: `name` in the folder `dir`, which
// a walk by the writers' rule reached and holds open, so nothing is looked up
// by its path again. -1 with errno when it cannot be made.
int makeFolderIn(int dir, const std::string& name, mode_t mode) { return ::mkdirat(dir, name.c_str(), mode); }

// Makes the folder at p, and the missing ones above it, each in the folder the
// walk checked and holds open: a link of another user's on the way is refused.
bool makeFolder(const fs::path& p, std::string* why, int depth) {
    if (!p.empty() && p == p.parent_path()) return true;  // the root
    if (depth > 64 || p.empty()) return refuse(why, "Could not make the folder " + p.string());
    // The folder above first: the walk refuses a folder missing behind a link.
    std::error_code ec;
    if (!fs::is_directory(p.parent_path(), ec) && !makeFolder(p.parent_path(), why, depth + 1)) return false;
    auto opened = openTarget(p, why, ::geteuid());
    if (!opened) return false;
    if (!opened->missing.empty()) return refuse(why, "Could not make the folder " + p.parent_path().string());
    if (opened->name.empty()) return true;  // the user's link to a folder
    const int dir = opened->dir.get();
    if (makeFolderIn(dir, opened->name, 0777) == 0) return true;
    const int error = errno;
    struct stat st {};
    if (error == EEXIST && ::fstatat(dir, opened->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
        return true;
    return refuse(why, "Could not make the folder " + p.string() + ": " + std::strerror(error));
}
}  // namespace

bool FolderItem::CreateAsFolder(std::string* why) const {
    if (path_.empty()) return refuse(why, "No folder name");
    // "a/b/" names the folder b.
    return makeFolder(path_.has_filename() ? path_ : path_.parent_path(), why, 0);
}

namespace {
void syncFolder(int dirFd) {
    int dfd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

std::string randomLetters(int n) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 random{std::random_device{}()};
    std::string out;
    for (int i = 0; i < n; ++i) out += letters[random() % (sizeof letters - 1)];
    return out;
}

std::optional<fs::path> makeRunFolder(const fs::path& base, std::string_view prefix, int* fd, std::string* why) {
    PathWalk walk(::geteuid());
    switch (walk.walk(base, why)) {
        case PathWalk::End::Refused:
            return std::nullopt;
        case PathWalk::End::Missing:
            refuse(why, "The folder " + base.string() + " is missing");
            return std::nullopt;
        case PathWalk::End::Folder:
        case PathWalk::End::File:  // not asked for
            break;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = std::string(prefix) + randomLetters(6);
        if (makeFolderIn(walk.dir(), name, 0700) != 0) {
            if (errno == EEXIST) continue;
            refuse(why, errnoText("Could not make a folder in " + walk.at().string()));
            return std::nullopt;
        }
        *fd = ::openat(walk.dir(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (*fd < 0) {
            refuse(why, errnoText("Could not open the folder " + (walk.at() / name).string()));
            return std::nullopt;
        }
        return walk.at() / name;
    }
    refuse(why, "Could not make a folder of a name not taken in " + walk.at().string());
    return std::nullopt;
}

int openWalkedFolder(const fs::path& path) {
    PathWalk walk(::geteuid());
    if (walk.walk(path, nullptr) != PathWalk::End::Folder) return -1;
    return ::openat(walk.dir(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// A new hidden file in the folder `dirFd` under `stem` and six random letters,
// made exclusively (never through a link); its name in *name. -1 when none
// could be made.
int createHidden(int dirFd, const std::string& stem, std::string* name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = stem + randomLetters(6);
        const int fd = ::openat(dirFd, candidate.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            *name = candidate;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// The start of a temporary's hidden name beside the file `name`: the name itself
// where the longest name the file system takes still leaves room for the dots
// and six random letters, else a short one of the program's, so that a name of
// up to that length can be saved.
std::string temporaryStem(const std::string& name) {
    constexpr size_t kNameMax = NAME_MAX;  // 255 on the file systems the program writes to
    return name.size() + 8 <= kNameMax ? "." + name + "." : std::string(".vrx-");
}

int gDeferredSyncs = 0;
std::set<fs::path>& deferredFolders() {
    static auto* folders = new std::set<fs::path>;
    return *folders;
}
}  // namespace

DeferredSync::DeferredSync() { ++gDeferredSyncs; }

DeferredSync::DeferredSync(bool inBackground) : inBackground_(inBackground) { ++gDeferredSyncs; }

namespace {
// The folders' file systems synced, then the folders themselves; each
// descriptor is closed.
void syncOpenFolders(const std::vector<int>& folders) {
    for (const int dfd : folders) {
        // syncfs flushes every file of the folder's file system in one call.
        ::syncfs(dfd);
        ::fsync(dfd);
        ::close(dfd);
    }
}

// The sync running in the background; the program's end waits for it.
struct BackgroundSync {
    std::thread worker;
};
BackgroundSync& backgroundSync() {
    static auto* b = [] {
        auto* made = new BackgroundSync;
        std::atexit([] { DeferredSync::FinishSyncs(); });
        return made;
    }();
    return *b;
}
}  // namespace

DeferredSync::~DeferredSync() {
    if (--gDeferredSyncs > 0) return;
    std::set<fs::path> folders;
    folders.swap(deferredFolders());
    // Opened now, while the names still lead where the files were written.
    std::vector<int> open;
    for (const fs::path& folder : folders) {
        const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) open.push_back(dfd);
    }
    // One sync at a time, in the order they were asked for.
    FinishSyncs();
    if (!inBackground_ || open.empty()) {
        syncOpenFolders(open);
        return;
    }
    try {
        backgroundSync().worker = std::thread(syncOpenFolders, open);
    } catch (const std::system_error&) {
        syncOpenFolders(open);  // no thread to be had: synced here
    }
}

void DeferredSync::FinishSyncs() {
    std::thread& worker = backgroundSync().worker;
    if (worker.joinable()) worker.join();
}

bool DeferredSync::active() { return gDeferredSyncs > 0; }

std::unique_ptr<AtomicOutputStream> AtomicOutputStream::Create(const FolderItem& target, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<AtomicOutputStream> {
        if (error) *error = why;
        return nullptr;
    };
    if (target.IsNull() || target.Name().empty()) return fail("No file name");
    std::string why;
    auto opened = openTarget(target.Path(), &why, ::geteuid());
    if (!opened) return fail(why);
    if (opened->dir.get() < 0) {
        errno = ENOENT;
        return fail(errnoText("Could not create a file beside " + opened->whole().filename().string()));
    }
    if (opened->name.empty()) return fail(opened->folder.filename().string() + " is a folder");
    const int dir = opened->dir.get();
    const std::string& name = opened->name;
    struct stat st {};
    const bool exists = ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(st.st_mode)) return fail(name + " is a folder");
    // A write-protected file stays protected: the rename would otherwise replace it.
    if (exists && ::faccessat(dir, name.c_str(), W_OK, AT_EACCESS) != 0)
        return fail(errnoText("Could not replace " + name));
    mode_t mode = exists ? (st.st_mode & 07777) : (0666 & ~currentUmask());
    // An unnamed file in the folder that was walked to: nothing is left behind
    // should the program be killed while writing. File systems without
    // O_TMPFILE get a hidden file of a random name instead.
    std::string temp;
    int fd = ::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        fd = createHidden(dir, temporaryStem(name), &temp);
        if (fd < 0) return fail(errnoText("Could not create a file beside " + name));
    }
    ::fchmod(fd, mode);
    auto s = std::unique_ptr<AtomicOutputStream>(new AtomicOutputStream());
    s->target_ = FolderItem(opened->folder / name);
    s->name_ = name;
    s->temp_ = temp;
    s->dirFd_ = opened->dir.release();
    s->fd_ = fd;
    s->replaces_ = exists;
    s->unwinding_ = std::uncaught_exceptions();
    return s;
}

AtomicOutputStream::~AtomicOutputStream() {
    if (!done_) {
        if (std::uncaught_exceptions() > unwinding_)
            Abandon();
        else
            Close();
    }
    if (dirFd_ >= 0) ::close(dirFd_);
}

void AtomicOutputStream::writeAll(std::string_view bytes) {
    size_t off = 0;
    while (!failed_ && off < bytes.size()) {
        ssize_t n = ::write(fd_, bytes.data() + off, bytes.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed_ = true;
            error_ = errnoText("Could not write " + target_.Name());
        } else {
            off += static_cast<size_t>(n);
        }
    }
}

void AtomicOutputStream::writeAll(std::vector<std::string_view> parts) {
    // writev takes at most IOV_MAX parts and may write fewer bytes than asked:
    // what it wrote is taken off the front and the rest handed again.
    size_t first = 0;
    while (!failed_ && first < parts.size()) {
        std::vector<iovec> io;
        for (size_t i = first; i < parts.size() && io.size() < size_t(IOV_MAX); ++i)
            io.push_back(iovec{const_cast<char*>(parts[i].data()), parts[i].size()});
        const ssize_t n = ::writev(fd_, io.data(), int(io.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            failed_ = true;
            error_ = errnoText("Could not write " + target_.Name());
            return;
        }
        size_t done = size_t(n);
        while (first < parts.size() && done >= parts[first].size()) done -= parts[first++].size();
        if (first < parts.size()) parts[first].remove_prefix(done);
    }
}

void AtomicOutputStream::Write(std::initializer_list<std::string_view> parts) {
    if (done_ || failed_) return;
    // A few kilobytes or more go to the file at once, with what waits in
    // the buffer before them; less joins the buffer.
    size_t total = 0;
    for (const std::string_view p : parts) total += p.size();
    if (total < 4096) {
        for (const std::string_view p : parts) Write(p);
        return;
    }
    std::vector<std::string_view> all;
    if (!buffer_.empty()) all.push_back(buffer_);
    for (const std::string_view p : parts)
        if (!p.empty()) all.push_back(p);
    writeAll(std::move(all));
    buffer_.clear();
}

void AtomicOutputStream::flushBuffer() {
    writeAll(buffer_);
    buffer_.clear();
}

void AtomicOutputStream::Write(std::string_view bytes) {
    if (done_ || failed_) return;
    // Bytes of a buffer's size or more (a document with its preview) go to the
    // file as they are, after what waits: copying them into the buffer first
    // gains nothing.
    if (bytes.size() >= kBufferSize) {
        flushBuffer();
        writeAll(bytes);
        return;
    }
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize) flushBuffer();
}

bool AtomicOutputStream::Close() {
    if (done_) return !failed_;
    done_ = true;
    flushBuffer();
    const bool deferred = DeferredSync::active();
    if (!failed_ && !deferred && ::fsync(fd_) != 0) {
        failed_ = true;
        error_ = errnoText("Could not write " + target_.Name());
    }
    // A new file takes its name at once: linkat never replaces, so a file that
    // came to stand there meanwhile is replaced by the rename, as any other.
    const bool named = !failed_ && temp_.empty() && !replaces_ && linkAs(name_);
    if (!failed_ && !named && temp_.empty() && !nameTemporary()) {
        failed_ = true;
        error_ = errnoText("Could not write " + target_.Name());
    }
    if (::close(fd_) != 0 && !failed_) {
        failed_ = true;
        error_ = errnoText("Could not write " + target_.Name());
    }
    fd_ = -1;
    if (failed_ && named) ::unlinkat(dirFd_, name_.c_str(), 0);
    // Named and renamed in the folder that was walked to, never by path.
    if (!failed_ && !named && ::renameat(dirFd_, temp_.c_str(), dirFd_, name_.c_str()) != 0) {
        failed_ = true;
        error_ = errnoText("Could not replace " + target_.Name());
    }
    if (failed_) {
        if (!temp_.empty()) ::unlinkat(dirFd_, temp_.c_str(), 0);
        return false;
    }
    if (deferred)
        deferredFolders().insert(target_.Path().parent_path());
    else
        syncFolder(dirFd_);
    return true;
}

void AtomicOutputStream::Abandon() {
    if (done_) return;
    done_ = true;
    buffer_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlinkat(dirFd_, temp_.c_str(), 0);
}

bool AtomicOutputStream::linkAs(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    return ::linkat(AT_FDCWD, self.c_str(), dirFd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool AtomicOutputStream::nameTemporary() {
    const std::string stem = temporaryStem(name_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = stem + randomLetters(6);
        // linkat gives the unnamed file a name; it never replaces an existing one.
        if (linkAs(candidate)) {
            temp_ = candidate;
            return true;
        }
        if (errno == EEXIST) continue;
        if (errno != ENOENT && errno != EPERM && errno != EACCES) return false;
        // Without /proc the bytes are copied into a named temporary instead.
        std::string made;
        const int out = createHidden(dirFd_, stem, &made);
        if (out < 0) return false;
        struct stat st {};
        ::fstat(fd_, &st);
        ::fchmod(out, st.st_mode & 07777);
        char chunk[65536];
        off_t at = 0;
        bool ok = true;
        for (;;) {
            const ssize_t n = ::pread(fd_, chunk, sizeof chunk, at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            for (ssize_t off = 0; ok && off < n;) {
                const ssize_t w = ::write(out, chunk + off, size_t(n - off));
                if (w < 0 && errno == EINTR) continue;
                if (w < 0)
                    ok = false;
                else
                    off += w;
            }
            if (!ok) break;
            at += n;
        }
        if (ok && !DeferredSync::active() && ::fsync(out) != 0) ok = false;
        if (::close(out) != 0) ok = false;
        if (!ok) {
            const int saved = errno;
            ::unlinkat(dirFd_, made.c_str(), 0);
            errno = saved;
            return false;
        }
        temp_ = made;
        return true;
    }
    errno = EEXIST;
    return false;
}

bool FileHolds(const FolderItem& target, std::string_view bytes) {
    if (target.IsNull()) return false;
    std::error_code ec;
    const fs::path p(target.Path());
    if (!fs::is_regular_file(p, ec) || fs::file_size(p, ec) != bytes.size() || ec) return false;
    std::ifstream in(p, std::ios::binary);
    std::string held(bytes.size(), '\0');
    if (!in.read(held.data(), std::streamsize(held.size()))) return false;
    return held == bytes && in.peek() == std::char_traits<char>::eof();
}

bool WriteFileAtomic(const FolderItem& target, std::string_view bytes, std::string* error) {
    auto out = AtomicOutputStream::Create(target, error);
    if (!out) return false;
    out->Write(bytes);
    bool ok = out->Close();
    if (!ok && error) *error = out->Error();
    return ok;
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem& target, std::string* error) {
    auto out = AtomicOutputStream::Create(target, error);
    if (!out) return nullptr;
    auto s = std::unique_ptr<TextOutputStream>(new TextOutputStream());
    s->out_ = std::move(out);
    return s;
}

std::unique_ptr<BinaryStream> BinaryStream::Create(const FolderItem& target, std::string* error) {
    auto out = AtomicOutputStream::Create(target, error);
    if (!out) return nullptr;
    auto s = std::unique_ptr<BinaryStream>(new BinaryStream());
    s->out_ = std::move(out);
    return s;
}

void BinaryStream::WriteUInt8(uint8_t v) { out_->Write(std::string(1, static_cast<char>(v))); }

void BinaryStream::WriteUInt16(uint16_t v) {
    char b[2];
    for (int i = 0; i < 2; ++i) b[LittleEndian ? i : 1 - i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    out_->Write(std::string_view(b, 2));
}

void BinaryStream::WriteUInt32(uint32_t v) {
    char b[4];
    for (int i = 0; i < 4; ++i) b[LittleEndian ? i : 3 - i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    out_->Write(std::string_view(b, 4));
}

// --- names from data ---

std::string CleanFileName(std::string_view name, size_t maxBytes) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        out += (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) ? '_' : c;
    }
    size_t b = out.find_first_not_of(' ');
    size_t e = out.find_last_not_of(' ');
    out = b == std::string::npos ? std::string() : out.substr(b, e - b + 1);
    if (out.find_first_not_of('.') == std::string::npos) return "_";
    if (maxBytes < 1) maxBytes = 1;
    if (out.size() > maxBytes) {
        // Keep a short extension so the file still opens with the right program.
        std::string ext;
        size_t dot = out.rfind('.');
        if (dot != std::string::npos && dot > 0 && out.size() - dot <= 16 && out.size() - dot < maxBytes)
            ext = out.substr(dot);
        size_t keep = maxBytes - ext.size();
        // Cut at a character boundary: never leave half a UTF-8 sequence.
        while (keep > 0 && (static_cast<unsigned char>(out[keep]) & 0xC0) == 0x80) --keep;
        out = out.substr(0, keep) + ext;
        if (out.find_first_not_of('.') == std::string::npos) return "_";
    }
    return out;
}

bool IsInside(const FolderItem& folder, const FolderItem& p, bool allowSelf) {
    if (folder.IsNull() || p.IsNull()) return false;
    std::error_code ec1, ec2;
    fs::path f = fs::weakly_canonical(folder.Path(), ec1);
    fs::path q = fs::weakly_canonical(p.Path(), ec2);
    if (ec1 || ec2) return false;
    auto fi = f.begin(), qi = q.begin();
    for (; fi != f.end(); ++fi, ++qi) {
        if (fi->empty() && std::next(fi) == f.end()) break;  // trailing "/" of the folder
        if (qi == q.end() || *fi != *qi) return false;
    }
    // Skip an empty trailing component of the candidate as well.
    while (qi != q.end() && qi->empty()) ++qi;
    return qi != q.end() || allowSelf;
}

FolderItem SafeChild(const FolderItem& folder, std::string_view dataName) {
    if (folder.IsNull()) return {};
    FolderItem child = folder.Child(CleanFileName(dataName));
    // The clean name is one component, neither "." nor "..": the child can
    // only lead out of the folder as a symbolic link. Anything else at that
    // name, or nothing, is inside, without resolving the folder's whole path
    // twice for every file a batch writes.
    struct stat st {};
    if (::lstat(child.Path().c_str(), &st) == 0 ? !S_ISLNK(st.st_mode) : errno == ENOENT) return child;
    if (!S_ISLNK(st.st_mode)) return {};
    // A link: a file written at the name lands where the link leads, even where
    // nothing stands yet (resolving the path would stop at the link and call
    // that inside). The chain is followed by hand to the first name that is no
    // link, and that place must be inside.
    fs::path at = child.Path();
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        fs::path target = fs::read_symlink(at, ec);
        if (ec) return {};
        if (target.is_relative()) target = at.parent_path() / target;
        struct stat next {};
        if (::lstat(target.c_str(), &next) == 0 && S_ISLNK(next.st_mode)) {
            at = target;
            continue;
        }
        return IsInside(folder, FolderItem(target)) ? child : FolderItem();
    }
    return {};  // a loop, or a chain no system would follow
}

}  // namespace fw
