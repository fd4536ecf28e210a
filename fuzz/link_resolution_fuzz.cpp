// libFuzzer target: where a write lands. The bytes build a small tree of
// folders and symbolic links (texts of one or more parts, relative and
// absolute, ".", "..", loops; some folders sticky and open to everyone, as
// /tmp) and name a file to write; the writer's resolution of that name must
// be the place the system's own resolution (realpath, and for a link where
// no file is yet, the link's text) gives. For another user (the resolution
// asked as a user id that owns none of the links) every link on the way is
// refused, unless the links are root's, and everything else resolves as for
// the user.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/files.h"
#include "fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// Reads the input a byte at a time; zeros once it is used up.
struct Bytes {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    unsigned next() { return at < size ? data[at++] : 0; }
};

const char* const kNames[] = {"a", "b", "c", "d"};

// What the system makes of a write to `path`: the file it would open or make,
// nothing when the write could not be made (a folder missing on the way, a
// file where a folder should be), or a loop.
struct Expected {
    enum Kind { Place, Fails, Loop } kind;
    fs::path place;
};

Expected expectedFor(const fs::path& path, int depth) {
    if (depth > 40) return {Expected::Loop, {}};
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf)) return {Expected::Place, fs::path(buf)};
    if (errno == ELOOP) return {Expected::Loop, {}};
    if (errno != ENOENT) return {Expected::Fails, {}};
    // Something is missing: the folder, or the last part.
    const fs::path base = path.filename();
    if (base.empty() || base == "." || base == "..") return {Expected::Fails, {}};
    if (!::realpath(path.parent_path().c_str(), buf)) return {errno == ELOOP ? Expected::Loop : Expected::Fails, {}};
    const fs::path file = fs::path(buf) / base;
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return {Expected::Place, file};  // a new file
    if (!S_ISLNK(st.st_mode)) return {Expected::Fails, {}};
    // A link to no file yet: the new file goes where its text says.
    std::error_code ec;
    fs::path text = fs::read_symlink(file, ec);
    if (ec || text.empty()) return {Expected::Fails, {}};
    if (text.is_relative()) text = fs::path(buf) / text;
    return expectedFor(text, depth + 1);
}

// A write to the place a resolution gave could not succeed either.
bool cannotBeWritten(const fs::path& p) {
    std::error_code ec;
    return !fs::is_directory(p.parent_path(), ec) || fs::is_directory(p, ec);
}

// True when walking `path` (from the root, which holds no link) crosses a
// symbolic link before it meets a part that is not there or is no folder.
bool crossesALink(const fs::path& path) {
    fs::path at = "/";
    for (const fs::path& part : path.relative_path()) {
        at /= part;
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) return false;
        if (S_ISLNK(st.st_mode)) return true;
        if (!S_ISDIR(st.st_mode)) return false;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::start();
    static const fs::path base = [] {
        char buf[PATH_MAX];
        const fs::path made = fuzzsupport::scratch("links");
        return fs::path(::realpath(made.c_str(), buf) ? buf : made.c_str());
    }();
    const fs::path root = base / "tree";
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root, ec);

    Bytes in{data, size};
    // Folders made so far: real paths with no link on the way.
    std::vector<fs::path> folders{root};
    const auto pickFolder = [&] { return folders.at(in.next() % folders.size()); };
    const auto linkText = [&] {
        fs::path text = (in.next() & 1) ? root : fs::path();
        const unsigned parts = 1 + in.next() % 3;
        for (unsigned i = 0; i < parts; ++i) {
            const unsigned k = in.next() % 6;
            text /= k < 4 ? kNames[k] : k == 4 ? "." : "..";
        }
        return text;
    };
    const unsigned steps = in.next() % 16;
    for (unsigned i = 0; i < steps && in.more(); ++i) {
        const unsigned op = in.next() % 4;
        const fs::path at = pickFolder() / kNames[in.next() % 4];
        if (op == 0 || op == 1) {
            if (::mkdir(at.c_str(), 0755) == 0) folders.push_back(at);
        } else if (op == 2) {
            // A name already taken stays what it is.
            if (::symlink(linkText().c_str(), at.c_str()) != 0) continue;
        } else {
            // Open to everyone and sticky, as /tmp is.
            (void)::chmod(pickFolder().c_str(), 01777);
        }
    }
    // The file to write: parts from the tree's root, then a name.
    fs::path target = root;
    const unsigned parts = in.next() % 4;
    for (unsigned i = 0; i < parts; ++i) {
        const unsigned k = in.next() % 6;
        target /= k < 4 ? kNames[k] : k == 4 ? "." : "..";
    }
    target /= kNames[in.next() % 4];

    std::string why;
    const auto got = fw::ResolveWriteTarget(fw::FolderItem(target), &why);
    const Expected want = expectedFor(target, 0);
    switch (want.kind) {
        case Expected::Place:
            fuzzsupport::require(got.has_value(), "a write the system makes was refused");
            fuzzsupport::require(*got == want.place, "the write lands elsewhere than the system would write");
            break;
        case Expected::Fails:
            fuzzsupport::require(!got || cannotBeWritten(*got), "a write the system cannot make was given a place");
            break;
        case Expected::Loop:
            // The system counts links across the whole name, the writer part by
            // part: either refuses, or gives a place a write could be made in.
            break;
    }
    if (!got) fuzzsupport::require(!why.empty(), "a refusal without a reason");

    // Another user: the links are the running user's, so for anyone else they
    // are another user's and refused wherever the path crosses one, unless the
    // running user is root, whose links everyone follows (but for a link to a
    // file, whose file must be the writer's own). The rest resolves as it did.
    std::string theirWhy;
    const auto theirs = fw::ResolveWriteTarget(fw::FolderItem(target), &theirWhy, unsigned(::geteuid()) + 1);
    if (got) {
        if (::geteuid() == 0) {
            if (!theirs)
                fuzzsupport::require(theirWhy.find("a file of another user") != std::string::npos,
                                     "root's link was refused to another user");
            else
                fuzzsupport::require(*theirs == *got, "another user's resolution differs");
        } else if (crossesALink(target)) {
            fuzzsupport::require(!theirs && !theirWhy.empty(), "another user's link was followed");
        } else {
            fuzzsupport::require(theirs.has_value() && *theirs == *got, "another user's resolution differs");
        }
    }
    fs::remove_all(root, ec);
    return 0;
}
