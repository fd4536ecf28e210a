#include "state/BatchRun.h"

#include "framework/text.h"

namespace batch {

namespace {

BatchRun* gRunning = nullptr;

}  // namespace

BatchRun* running() { return gRunning; }

void setRunning(BatchRun* run) { gRunning = run; }

std::string OutputNames::choose(const std::string& stem, const std::string& ext) {
    const std::string plain = stem + ext;
    const std::string key = fw::Lowercase(plain);
    if (written_.count(key) == 0) return plain;
    // Numbers only grow: one found taken stays taken, so the search starts
    // where the last one ended.
    int64_t& n = next_.try_emplace(key, 2).first->second;
    std::string chosen = stem + " (" + fw::StrInteger(n) + ")" + ext;
    while (written_.count(fw::Lowercase(chosen)) != 0) chosen = stem + " (" + fw::StrInteger(++n) + ")" + ext;
    return chosen;
}

void OutputNames::keep(const std::string& name, const std::string& stem, const std::string& ext) {
    const std::string key = fw::Lowercase(stem + ext);
    written_.insert(fw::Lowercase(name));
    if (fw::Lowercase(name) == key) {
        firstWritten_.try_emplace(key, name);
        return;
    }
    const auto [at, first] = repeatOf_.try_emplace(key, repeats_.size());
    if (first) {
        const auto was = firstWritten_.find(key);
        repeats_.push_back({was != firstWritten_.end() ? was->second : stem + ext, name, 1});
    }
    Repeat& r = repeats_.at(at->second);
    r.last = name;
    ++r.records;
}

}  // namespace batch
