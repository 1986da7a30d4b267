// A restore takes a dump from another machine: whatever the dump holds, the
// restore must either succeed and dump again, or refuse with a store error
// that leaves every table of the workspace exactly as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"

namespace {

// Every row of every table as text.
std::map<std::string, std::vector<std::string>> restore_fuzz_tables(orvik_store::store::Store& store) {
    std::vector<std::string> names;
    auto tables = store.connection().prepare(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    while (tables.step()) names.push_back(tables.column_text(0));
    std::map<std::string, std::vector<std::string>> all;
    for (const std::string& name : names) {
        auto rows = store.connection().prepare("SELECT * FROM " + orvik_store::sqlite::quote_identifier(name));
        while (rows.step()) {
            std::string text;
            for (int i = 0; i < rows.column_count(); ++i) text += (rows.is_null(i) ? "~" : rows.column_text(i)) + "|";
            all[name].push_back(std::move(text));
        }
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json dump;
    try {
        dump = orvik_common::json::parse(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const orvik_common::json::ParseError&) {
        return 0;
    }
    if (!dump.is_object()) return 0;
    auto store = orvik_store::store::Store::open_memory("co-fuzz");
    store->connection().exec(
        "INSERT INTO company_settings(id,company_id,created_at,updated_at,version,key,company_name,payload) "
        "VALUES('s-1','co-fuzz','t','t',2,'desktop','Shop','{\"sync\":{\"token\":\"x\"}}')");
    orvik_store::backup::WorkspaceBackup backup(*store);
    const auto before = restore_fuzz_tables(*store);
    orvik_store::backup::OqzManifest manifest;
    manifest.created_at = "2026-01-01T00:00:00Z";
    const orvik_store::backup::OqzBackup archive(manifest, dump, {}, std::nullopt, std::nullopt, {});
    try {
        const auto report = backup.restore(archive);
        (void)report;
        (void)backup.build_dataset(nlohmann::json::object());
    } catch (const orvik_store::store::StoreError&) {
        if (restore_fuzz_tables(*store) != before || store->replicating() != 0 || store->depth() != 0) std::abort();
    }
    return 0;
}
