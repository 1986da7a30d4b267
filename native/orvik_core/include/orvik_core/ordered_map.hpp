#pragma once
// A map from text that keeps its keys in the order they were first inserted;
// setting an existing key replaces its value in place.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvik_core {

template <typename V>
class InsertionOrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    const V* find(std::string_view key) const {
        auto it = index_.find(std::string(key));
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* find(std::string_view key) {
        auto it = index_.find(std::string(key));
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // The value at key, or a default-constructed one.
    V value_or_default(std::string_view key) const {
        const V* v = find(key);
        return v ? *v : V{};
    }
    // The entry at key, inserted at the end with a default value when new.
    V& operator[](std::string_view key) {
        if (V* v = find(key)) return *v;
        index_.emplace(std::string(key), entries_.size());
        entries_.emplace_back(std::string(key), V{});
        return entries_.back().second;
    }
    void set(std::string_view key, V value) { (*this)[key] = std::move(value); }

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>& entries() { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace orvik_core
