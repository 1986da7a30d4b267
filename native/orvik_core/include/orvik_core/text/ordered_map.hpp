#pragma once
// A map from text that keeps its keys in the order they were first inserted;
// setting an existing key replaces its value in place.

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvik_core::text {

template <typename V>
class InsertionOrderedMap {
  public:
    using Entry = std::pair<std::string, V>;

    InsertionOrderedMap() = default;
    // Later entries of a repeated key replace the value at its first place.
    InsertionOrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& [key, value] : entries) set(key, value);
    }
    // Entries in the key order of the sorted map.
    InsertionOrderedMap(const std::map<std::string, V>& sorted) {
        for (const auto& [key, value] : sorted) set(key, value);
    }

    const V* find(std::string_view key) const {
        const std::size_t at = position(key);
        return at == npos ? nullptr : &entries_[at].second;
    }
    V* find(std::string_view key) {
        const std::size_t at = position(key);
        return at == npos ? nullptr : &entries_[at].second;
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
        entries_.emplace_back(std::string(key), V{});
        if (!index_.empty()) {
            index_.emplace(std::string(key), entries_.size() - 1);
        } else if (entries_.size() > kScanLimit) {
            for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
        }
        return entries_.back().second;
    }
    void set(std::string_view key, V value) { (*this)[key] = std::move(value); }

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>& entries() { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // Equal when the same entries stand in the same order.
    friend bool operator==(const InsertionOrderedMap& a, const InsertionOrderedMap& b) {
        return a.entries_ == b.entries_;
    }

  private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // Small maps (an import row, a record's fields) are searched in place: a
    // hash index per map would cost more than the entries themselves.
    static constexpr std::size_t kScanLimit = 16;

    std::size_t position(std::string_view key) const {
        if (index_.empty()) {
            for (std::size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].first == key) return i;
            return npos;
        }
        auto it = index_.find(std::string(key));
        return it == index_.end() ? npos : it->second;
    }

    std::vector<Entry> entries_;
    // Key to place, built once the map outgrows kScanLimit.
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace orvik_core::text
