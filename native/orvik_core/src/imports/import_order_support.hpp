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
#include <vector>

#include "orvik_core/imports/import_fields.hpp"
#include "orvik_core/imports/import_issue.hpp"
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

// A text member, or "" when missing or not a text.
inline std::string text_member(const nlohmann::json& value, const char* key) {
    if (!value.is_object()) return "";
    auto it = value.find(key);
    return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
}

inline const ImportProduct* find_product(const std::vector<ImportProduct>& products, std::string_view product_text) {
    const std::string key = natural_key(product_text);
    if (key.empty()) return nullptr;
    for (const auto& product : products)
        if (text::lower(product.id) == key || text::lower(product.sku) == key) return &product;
    return nullptr;
}

// The first party whose id, name or email equals the row's non-blank text of
// the same kind, letter case aside.
template <typename Party>
const Party* find_party(const std::vector<Party>& parties, std::string_view id, std::string_view name,
                        std::string_view email) {
    const std::string id_key = text::lower(id), name_key = text::lower(name), email_key = text::lower(email);
    for (const auto& party : parties) {
        if ((!id.empty() && id_key == text::lower(party.id)) ||
            (!name.empty() && name_key == text::lower(party.name)) ||
            (!email.empty() && email_key == text::lower(party.email)))
            return &party;
    }
    return nullptr;
}

inline const ImportExistingOrder* find_existing_order(const std::vector<ImportExistingOrder>& orders,
                                                      std::string_view number) {
    if (number.empty()) return nullptr;
    const std::string key = text::lower(number);
    for (const auto& order : orders)
        if (text::lower(order.number) == key) return &order;
    return nullptr;
}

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
