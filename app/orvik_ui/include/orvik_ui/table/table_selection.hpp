#pragma once
// The selected rows of a table: an insertion-ordered set compared by row equality.

#include <optional>
#include <vector>

namespace orvik_ui::table {

// Immutable: every change makes a new selection. Rows compare by value, so a selected row stays
// selected when its list is reloaded with an equal row.
template <class T>
class TableSelection {
  public:
    TableSelection() = default;
    explicit TableSelection(std::vector<T> rows) {
        for (T& r : rows)
            if (!contains(r)) rows_.push_back(std::move(r));
    }

    bool isEmpty() const { return rows_.empty(); }
    int length() const { return static_cast<int>(rows_.size()); }
    const std::vector<T>& rows() const { return rows_; }
    bool contains(const T& row) const {
        for (const T& r : rows_)
            if (r == row) return true;
        return false;
    }
    bool operator==(const TableSelection& o) const {
        if (o.rows_.size() != rows_.size()) return false;
        for (const T& r : rows_)
            if (!o.contains(r)) return false;
        return true;
    }

    TableSelection toggle(const T& row) const {
        TableSelection next;
        bool was = false;
        for (const T& r : rows_) {
            if (r == row)
                was = true;
            else
                next.rows_.push_back(r);
        }
        if (!was) next.rows_.push_back(row);
        return next;
    }

    // All of `rows` selected: drop them; otherwise add the missing ones at the end.
    template <class Range>
    TableSelection toggleAll(const Range& rows) const {
        bool all = !std::empty(rows);
        for (const auto& r : rows) all = all && contains(deref(r));
        TableSelection next;
        if (all) {
            for (const T& s : rows_) {
                bool listed = false;
                for (const auto& r : rows) listed = listed || deref(r) == s;
                if (!listed) next.rows_.push_back(s);
            }
            return next;
        }
        next = *this;
        for (const auto& r : rows)
            if (!next.contains(deref(r))) next.rows_.push_back(deref(r));
        return next;
    }

    // The selected rows among `rows`, in the order of `rows`.
    template <class Range>
    std::vector<T> inOrder(const Range& rows) const {
        std::vector<T> out;
        for (const auto& r : rows)
            if (contains(deref(r))) out.push_back(deref(r));
        return out;
    }

    // Only the selected rows still present in `rows`, in the selection's order.
    template <class Range>
    TableSelection retain(const Range& rows) const {
        TableSelection next;
        for (const T& s : rows_) {
            bool present = false;
            for (const auto& r : rows) {
                if (deref(r) == s) {
                    present = true;
                    break;
                }
            }
            if (present) next.rows_.push_back(s);
        }
        return next;
    }

    // For a "select all" box: false (none), true (all) or none (some).
    template <class Range>
    std::optional<bool> stateOf(const Range& rows) const {
        int selected = 0, total = 0;
        for (const auto& r : rows) {
            ++total;
            selected += contains(deref(r)) ? 1 : 0;
        }
        if (total == 0 || selected == 0) return false;
        if (selected == total) return true;
        return std::nullopt;
    }

  private:
    // Ranges may hold rows or pointers to rows (a result's page rows).
    static const T& deref(const T& r) { return r; }
    static const T& deref(const T* r) { return *r; }
    std::vector<T> rows_;
};

}  // namespace orvik_ui::table
