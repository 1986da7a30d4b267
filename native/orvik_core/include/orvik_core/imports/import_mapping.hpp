#pragma once
// Mapping a spreadsheet's own column names (Item Code, Qty on hand, Vendor)
// onto the fixed target fields of an import kind, and rewriting the table as
// a CSV text whose header is the target keys, which the previews read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_core/imports/import_parsing.hpp"
#include "orvik_core/text/ordered_map.hpp"

namespace orvik_core::imports {

struct ImportTargetField {
    std::string key;  // the mapped CSV's header and the key previews read
    std::string label;
    std::string description;
    std::vector<std::string> aliases;  // source column names that mean this field
    bool required = false;
};

// Target key to source column name; an empty name leaves the field unmapped.
using ColumnMapping = text::InsertionOrderedMap<std::string>;

// "products", "customers", "suppliers", "opening_stock", "sales_orders",
// "purchase_orders", in that order.
const std::vector<std::string>& import_kinds();
// The kind's fields in order; none for any other text (case matters).
const std::vector<ImportTargetField>* import_target_fields(std::string_view kind);

std::string normalize_import_column_name(std::string_view text);
// 0 to 120: exact 120, a prefix, suffix or beginning 70, containment 45, each
// less the candidate's place (key, label, aliases) up to 30; names of four
// characters or fewer only match exactly.
std::uint32_t score_source_column_match(const ImportTargetField& field, std::string_view column);
// Greedy in field order: each field takes the best unused column.
ColumnMapping build_auto_column_mapping(const std::vector<ImportTargetField>& fields,
                                        const std::vector<std::string>& columns);
std::vector<ImportTargetField> get_missing_required_mappings(const std::vector<ImportTargetField>& fields,
                                                             const ColumnMapping& mapping);
std::string create_mapped_import_csv(const std::vector<ImportRow>& rows, const std::vector<ImportTargetField>& fields,
                                     const ColumnMapping& mapping);
// What create_mapped_import_csv gives for the table's rows, read in place.
std::string create_mapped_table_csv(const ImportRows& rows, const std::vector<ImportTargetField>& fields,
                                    const ColumnMapping& mapping);

}  // namespace orvik_core::imports
