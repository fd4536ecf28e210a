#include "support/other_user.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace vrxtest {

namespace {
std::vector<std::string> gShared;

// The other user enters every folder on the way only where it is open to
// everyone (it owns none of them and is in none of their groups).
bool reachableByOthers(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(folder, ec);
    if (ec) return false;
    for (std::filesystem::path p = real;; p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        const bool theirs = st.st_uid == kOtherUser;
        if (!(st.st_mode & (theirs ? S_IXUSR : S_IXOTH))) return false;
        if (p == p.parent_path()) return true;
    }
}
}  // namespace

std::string sharedScratchFolder(const std::string& name, std::string* why) {
    std::vector<std::string> bases;
    if (const char* t = std::getenv("TMPDIR"); t && *t) bases.emplace_back(t);
    bases.emplace_back("/tmp");
    bases.emplace_back("/var/tmp");
    for (const std::string& base : bases) {
        if (!reachableByOthers(base)) continue;
        std::string pattern = base + "/vrx-test-" + name + "-XXXXXX";
        if (!::mkdtemp(pattern.data())) continue;
        ::chmod(pattern.c_str(), 0755);
        gShared.push_back(pattern);
        return pattern;
    }
    if (why) {
        *why = "no temporary folder is open to another user (";
        for (size_t i = 0; i < bases.size(); ++i) *why += (i ? ", " : "") + bases[i];
        *why += "): the test needs one that a second user can reach";
    }
    return {};
}

void removeSharedScratchFolders() {
    for (const std::string& folder : gShared) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    gShared.clear();
}

}  // namespace vrxtest
