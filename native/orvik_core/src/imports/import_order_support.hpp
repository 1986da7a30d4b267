#pragma once
// What the sales and purchase order imports do alike: finding the row's
// product and party, the lists of issues, and reading the reference lists.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orvik_core/imports/import_fields.hpp"
#include "orvik_core/imports/import_issue.hpp"
#include "orvik_core/imports/import_parsing.hpp"
#include "orvik_core/imports/import_sales_orders.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::imports::order_support {

inline void add_issue(std::vector<ImportIssue>& issues, std::uint64_t row, std::string field, std::string severity,
                      std::string message) {
    issues.push_back(ImportIssue{row, std::move(field), std::move(severity), std::move(message)});
}

inline void add_issue_front(std::vector<ImportIssue>& issues, std::uint64_t row, std::string field,
                            std::string severity, std::string message) {
    issues.insert(issues.begin(), ImportIssue{row, std::move(field), std::move(severity), std::move(message)});
}

// The pattern with each "{}" replaced by the next value, in order.
inline std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' && next != values.end()) {
            out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// read_text over the rows of one table, with the columns that each key may
// stand for worked out once instead of on every row. Rows hold the table's
// columns (or fewer) in column order, so the first column of a key's list
// that a row has is the first one read_text would find in that row.
class ColumnReader {
  public:
    ColumnReader(const std::vector<std::string>& columns, const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            KeyColumns entry{key, {}};
            const std::string wanted = normalize_header(key);
            for (const std::string& column : columns) {
                if (normalize_header(column) != wanted) continue;
                if (std::find(entry.alike.begin(), entry.alike.end(), column) == entry.alike.end())
                    entry.alike.push_back(column);
            }
            keys_.push_back(std::move(entry));
        }
    }
    std::string read(const ImportRow& row) const {
        for (const KeyColumns& key : keys_) {
            const std::string* cell = row.find(key.exact);
            for (std::size_t i = 0; cell == nullptr && i < key.alike.size(); ++i) cell = row.find(key.alike[i]);
            if (cell == nullptr) continue;
            std::string value = import_trim(*cell);
            if (!value.empty()) return value;
        }
        return "";
    }

  private:
    struct KeyColumns {
        std::string exact;
        std::vector<std::string> alike;  // columns equal to the key after normalize_header, in column order
    };
    std::vector<KeyColumns> keys_;
};

// A text member, or "" when missing or not a text.
inline std::string text_member(const nlohmann::json& value, const char* key) {
    if (!value.is_object()) return "";
    auto it = value.find(key);
    return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Lookups over the reference lists, built once per preview: each key keeps
// the first record of the list that has it, as a scan in list order finds it.
class FirstIndex {
  public:
    void add(std::string_view text, std::size_t position) { positions_.emplace(text::lower(text), position); }
    std::optional<std::size_t> find(const std::string& key) const {
        auto it = positions_.find(key);
        return it == positions_.end() ? std::nullopt : std::optional<std::size_t>(it->second);
    }

  private:
    std::unordered_map<std::string, std::size_t> positions_;
};

// The first product whose id or SKU, lower-cased, equals the natural_key of the row's text.
class ProductLookup {
  public:
    explicit ProductLookup(const std::vector<ImportProduct>& products) : products_(products) {
        for (std::size_t i = 0; i < products.size(); ++i) {
            index_.add(products[i].id, i);
            index_.add(products[i].sku, i);
        }
    }
    const ImportProduct* find(std::string_view product_text) const {
        const std::string key = natural_key(product_text);
        if (key.empty()) return nullptr;
        const auto position = index_.find(key);
        return position ? &products_[*position] : nullptr;
    }

  private:
    const std::vector<ImportProduct>& products_;
    FirstIndex index_;
};

// The first party whose id, name or email equals the row's non-blank text of
// the same kind, letter case aside.
template <typename Party>
class PartyLookup {
  public:
    explicit PartyLookup(const std::vector<Party>& parties) : parties_(parties) {
        for (std::size_t i = 0; i < parties.size(); ++i) {
            ids_.add(parties[i].id, i);
            names_.add(parties[i].name, i);
            emails_.add(parties[i].email, i);
        }
    }
    const Party* find(std::string_view id, std::string_view name, std::string_view email) const {
        std::optional<std::size_t> best;
        const auto consider = [&best](const FirstIndex& index, std::string_view text) {
            if (text.empty()) return;
            const auto position = index.find(text::lower(text));
            if (position && (!best || *position < *best)) best = position;
        };
        consider(ids_, id);
        consider(names_, name);
        consider(emails_, email);
        return best ? &parties_[*best] : nullptr;
    }

  private:
    const std::vector<Party>& parties_;
    FirstIndex ids_, names_, emails_;
};

// The first stored order whose number, lower-cased, equals the row's.
class ExistingOrderLookup {
  public:
    explicit ExistingOrderLookup(const std::vector<ImportExistingOrder>& orders) : orders_(orders) {
        for (std::size_t i = 0; i < orders.size(); ++i) index_.add(orders[i].number, i);
    }
    const ImportExistingOrder* find(std::string_view number) const {
        if (number.empty()) return nullptr;
        const auto position = index_.find(text::lower(number));
        return position ? &orders_[*position] : nullptr;
    }

  private:
    const std::vector<ImportExistingOrder>& orders_;
    FirstIndex index_;
};

inline std::vector<std::int64_t> errored_rows(const std::vector<ImportIssue>& issues) {
    std::vector<ImportIssueRef> refs;
    refs.reserve(issues.size());
    for (const auto& issue : issues)
        refs.push_back(ImportIssueRef{issue.severity, static_cast<std::int64_t>(issue.row)});
    return errored_import_detail_rows(refs);
}

// rows as errored_import_detail_rows gives them: distinct and ascending.
inline bool row_has_error(const std::vector<std::int64_t>& rows, std::uint64_t row) {
    return std::binary_search(rows.begin(), rows.end(), static_cast<std::int64_t>(row));
}

inline std::vector<ImportCreatedRecord> created_list(const ImportCreatedRecords& records) {
    std::vector<ImportCreatedRecord> out;
    out.reserve(records.size());
    for (const auto& [key, record] : records) out.push_back(record);
    return out;
}

// Numbers as JSON numbers, values that are not finite as null.
nlohmann::json number_json(double value);
nlohmann::json created_json(const std::vector<ImportCreatedRecord>& records);

}  // namespace orvik_core::imports::order_support
