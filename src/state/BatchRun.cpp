#include "state/BatchRun.h"

#include <algorithm>
#include <cstddef>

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
    Undo u;
    u.key = fw::Lowercase(stem + ext);
    u.lowered = fw::Lowercase(name);
    u.written = written_.insert(u.lowered).second;
    ++kept_;
    auto keepUndo = [&] {
        if (journal_) undo_.push_back(std::move(u));
    };
    if (u.lowered == u.key) {
        u.first = firstWritten_.try_emplace(u.key, name).second;
        keepUndo();
        return;
    }
    const auto [at, first] = repeatOf_.try_emplace(u.key, repeats_.size());
    if (first) {
        const auto was = firstWritten_.find(u.key);
        repeats_.push_back({was != firstWritten_.end() ? was->second : stem + ext, name, 1});
    }
    Repeat& r = repeats_.at(at->second);
    u.repeatMade = first;
    u.lastWas = r.last;
    r.last = name;
    ++r.records;
    keepUndo();
}

size_t OutputNames::mark() {
    journal_ = true;
    return kept_;
}

void OutputNames::settled(size_t mark) {
    const size_t from = kept_ - undo_.size();
    if (mark <= from) return;
    undo_.erase(undo_.begin(), undo_.begin() + std::ptrdiff_t(std::min(mark - from, undo_.size())));
}

void OutputNames::giveBack(size_t mark) {
    while (kept_ > mark && !undo_.empty()) {
        const Undo& u = undo_.back();
        if (u.written) written_.erase(u.lowered);
        if (u.first) firstWritten_.erase(u.key);
        if (u.lowered != u.key) {
            const auto at = repeatOf_.find(u.key);
            if (u.repeatMade) {
                repeats_.pop_back();  // made last: no repeat came after it
                repeatOf_.erase(at);
            } else {
                Repeat& r = repeats_.at(at->second);
                r.last = u.lastWas;
                --r.records;
            }
        }
        undo_.pop_back();
        --kept_;
    }
}

}  // namespace batch
