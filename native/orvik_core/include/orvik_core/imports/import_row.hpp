#pragma once
// The rows of an import table. A row reads by column name, as the previews
// do, but the names live once per table: every row points at the same key
// list and holds only its cells. A whole table keeps its cells in one text.

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvik_core::imports {

// Distinct column names in their first place, with a by-name lookup.
class ImportRowKeys {
  public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit ImportRowKeys(std::vector<std::string> names);
    // The index holds views of names_: a copy would point into the original.
    ImportRowKeys(const ImportRowKeys&) = delete;
    ImportRowKeys& operator=(const ImportRowKeys&) = delete;

    const std::vector<std::string>& names() const { return names_; }
    std::size_t size() const { return names_.size(); }
    // The place of key, or npos.
    std::size_t position(std::string_view key) const;

  private:
    friend class ImportRow;
    // Only for a list that no other row shares.
    void add(std::string name);
    void build_index();

    std::vector<std::string> names_;
    // Name to place, only for wide tables: a short list is searched in place.
    std::unordered_map<std::string_view, std::size_t> index_;
};

// One row read by column name. Setting a key that is already there replaces
// its cell in place; a new key goes last.
class ImportRow {
  public:
    using Entry = std::pair<const std::string&, const std::string&>;

    class Iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Entry;

        Iterator(const ImportRow* row, std::size_t at) : row_(row), at_(at) {}
        Entry operator*() const { return {row_->keys_->names()[at_], row_->cells_[at_]}; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

      private:
        const ImportRow* row_;
        std::size_t at_;
    };

    ImportRow() = default;
    // cells stand in the order of keys, one each.
    ImportRow(std::shared_ptr<ImportRowKeys> keys, std::vector<std::string> cells);

    const std::string* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    void set(std::string_view key, std::string value);

    std::size_t size() const { return cells_.size(); }
    bool empty() const { return cells_.empty(); }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, cells_.size()); }

    // Equal when the same keys hold the same cells in the same order.
    friend bool operator==(const ImportRow& a, const ImportRow& b);

  private:
    // Shared by the rows of one table; set() copies it first unless this row
    // is its only holder.
    std::shared_ptr<ImportRowKeys> keys_;
    std::vector<std::string> cells_;
};

// The data rows of a table: every row has a cell for each key. Indexing or
// walking gives rows of their own; cell() reads in place.
class ImportRows {
  public:
    class Iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ImportRow;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ImportRow;

        Iterator(const ImportRows* rows, std::size_t at) : rows_(rows), at_(at) {}
        ImportRow operator*() const { return (*rows_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

      private:
        const ImportRows* rows_;
        std::size_t at_;
    };

    ImportRows();
    explicit ImportRows(std::shared_ptr<ImportRowKeys> keys);

    const ImportRowKeys& keys() const { return *keys_; }
    std::size_t size() const { return row_count_; }
    bool empty() const { return row_count_ == 0; }
    ImportRow operator[](std::size_t row) const;
    std::string_view cell(std::size_t row, std::size_t key) const;
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, row_count_); }

    // Room for this many bytes of cell text, which the rows then fill.
    void reserve_text(std::size_t bytes) { text_.reserve(bytes); }
    // Cells in the order of the keys, one each.
    void push_back(const std::vector<std::string>& cells);

  private:
    std::shared_ptr<ImportRowKeys> keys_;
    std::string text_;               // every cell, row by row, back to back
    std::vector<std::size_t> ends_;  // where each cell ends in text_
    std::size_t row_count_ = 0;      // kept apart: a table without keys still counts its rows
};

}  // namespace orvik_core::imports
