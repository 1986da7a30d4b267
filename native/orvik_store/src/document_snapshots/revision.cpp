#include <cstdio>
#include <optional>
#include <string>

#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/revision_digest.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::document_snapshots {

namespace {

std::optional<std::string> documents_revision_optional(const sqlite::Statement& statement, int index) {
    if (statement.is_null(index)) return std::nullopt;
    return statement.column_text(index);
}

}  // namespace

std::string revision(store::Store& store) {
    ensure(store);
    auto& statement = store.connection().cached(
        "SELECT table_name,record_id,operation_id,parent_id,snapshot,command_id,accepted,active,actor,custody_hub,"
        "error FROM sync_document_nodes WHERE company_id=?1 ORDER BY table_name,record_id,operation_id");
    statement.bind(1, store.company_id());
    store::RevisionDigest digest;
    while (statement.step()) {
        for (int index : {0, 1, 2}) digest.text(statement.column_text(index));
        digest.optional_text(documents_revision_optional(statement, 3));
        digest.text(statement.column_text(4));
        digest.text(statement.column_text(5));
        digest.flag(statement.column_int(6) != 0);
        digest.flag(statement.column_int(7) != 0);
        digest.text(statement.column_text(8));
        digest.optional_text(documents_revision_optional(statement, 9));
        digest.optional_text(documents_revision_optional(statement, 10));
    }
    statement.reset();
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(digest.finish()));
    return std::string("documents:") + digits;
}

}  // namespace orvik_store::document_snapshots
