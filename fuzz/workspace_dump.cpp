// A workspace dump comes out of an archive from another machine: replacing a
// workspace's data with any JSON must either succeed or refuse with a store
// error that leaves the workspace exactly as it was, and the result must dump
// again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json dump;
    try {
        dump = orvik_common::json::parse(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const orvik_common::json::ParseError&) {
        return 0;
    }
    if (!dump.is_object()) return 0;
    auto store = orvik_store::store::Store::open_memory("co-fuzz");
    orvik_store::backup::WorkspaceBackup backup(*store);
    const std::string before = backup.dataset_revision();
    try {
        backup.replace_dataset(dump, std::nullopt);
    } catch (const orvik_store::store::StoreError&) {
        if (backup.dataset_revision() != before || store->replicating() != 0) std::abort();
    }
    (void)backup.build_dataset(nlohmann::json::object());
    return 0;
}
