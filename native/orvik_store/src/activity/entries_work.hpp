#pragma once
// The working structures of one write_entries call, shared by its steps.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "orvik_store/activity/activity.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::activity::entries {

using Key = std::pair<std::string, std::string>;  // (table or entity, id)
using Counts = std::map<std::string, std::uint64_t>;
using Context = std::shared_ptr<const ActivityContext>;

// Keys in first-insertion order; values addressed by key.
template <class V>
class OrderedMap {
  public:
    V* find(const Key& key) {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &items_[found->second].second;
    }
    const V* find(const Key& key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &items_[found->second].second;
    }
    bool contains(const Key& key) const { return index_.count(key) > 0; }
    // Appends when new; replaces in place otherwise.
    V& put(const Key& key, V value) {
        if (V* existing = find(key)) return *existing = std::move(value);
        index_.emplace(key, items_.size());
        items_.emplace_back(key, std::move(value));
        return items_.back().second;
    }
    std::vector<std::pair<Key, V>>& items() { return items_; }
    const std::vector<std::pair<Key, V>>& items() const { return items_; }

  private:
    std::map<Key, std::size_t> index_;
    std::vector<std::pair<Key, V>> items_;
};

struct Change {
    std::string operation;
    Context context;
};

struct Entry {
    std::string action;
    std::string entity;
    std::string entity_id;
    std::string time;
    Context context;
    nlohmann::json metadata = nlohmann::json::object();
    Counts children;
};

struct TouchedParent {
    std::string time;
    Context context;
    Counts children;
};

struct StockGroup {
    Context context;
    std::vector<nlohmann::json> rows;
};

struct Work {
    explicit Work(store::Store& s) : store(s) {}

    store::Store& store;
    OrderedMap<Change> changes;
    std::map<Key, nlohmann::json> after;
    BeforeImages before_images;
    bool no_documents = true;  // the document flag
    std::set<Key> absorbed;
    std::map<Key, Counts> children;
    std::map<Key, std::vector<nlohmann::json>> line_changes;
    OrderedMap<TouchedParent> touched;
    std::vector<std::pair<std::string, StockGroup>> stock_groups;  // by action, in order
    OrderedMap<Entry> entries;

    const nlohmann::json* after_of(const Key& key) const {
        const auto found = after.find(key);
        return found == after.end() ? nullptr : &found->second;
    }
    // Null when there is no before-image entry; else the entry (its row may be null).
    const std::shared_ptr<const nlohmann::json>* before_entry(const Key& key) const {
        const auto found = before_images.find(key);
        return found == before_images.end() ? nullptr : &found->second;
    }
};

// Steps of the grouping of lines, documents and stock movements.
void first_pass(Work& work);
void stock_step(Work& work, const Change& change, const nlohmann::json& row);
void put_held_lines(Work& work, const std::string& table, const std::string& id, nlohmann::json& metadata);
void append_stock_group_entries(Work& work);
void append_touched_parent_entries(Work& work);

bool blank(std::string_view text);
// The text under the key, when it is text.

}  // namespace orvik_store::activity::entries
