#pragma once
// A process-wide memo of answers that depend only on their key, for rules
// that list screens ask once per row on every rebuild. It never goes stale,
// so it is never invalidated; to keep memory flat it is emptied whole once it
// holds more than `memoEntryLimit` entries, just before the next lookup.
// Lookups and stores are guarded: a memo may be reached from worker threads.

#include <cstddef>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace orvik_domain::memo {

inline constexpr std::size_t memoEntryLimit = 50'000;

template <class Key, class Value, class Hash = std::hash<Key>>
class BoundedMemo {
  public:
    // The stored answer for the key, or compute(key) stored and returned.
    // compute runs outside the lock, so it may itself use other memos.
    template <class Compute>
    Value getOrCompute(const Key& key, Compute&& compute) {
        {
            std::lock_guard lock(mutex_);
            if (entries_.size() > memoEntryLimit) entries_.clear();
            if (const auto found = entries_.find(key); found != entries_.end()) return found->second;
        }
        Value value = std::forward<Compute>(compute)(key);
        std::lock_guard lock(mutex_);
        entries_.insert_or_assign(key, value);
        return value;
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

    void clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::unordered_map<Key, Value, Hash> entries_;
};

}  // namespace orvik_domain::memo
