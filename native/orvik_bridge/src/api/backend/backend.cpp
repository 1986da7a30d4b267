#include "orvik_bridge/api/backend/backend.hpp"

#include <sqlite3.h>

#include <exception>
#include <iostream>
#include <stdexcept>
#include <variant>

#include "orvik_bridge/error/bridge_error.hpp"
#include "orvik_core/pos/pos_tenders.hpp"
#include "orvik_store/schema/migrations.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_bridge::api::backend {

namespace {

[[noreturn]] void report_and_abort() {
    if (auto failure = std::current_exception()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            std::cerr << "orvik: unhandled failure: " << error.what() << std::endl;
        } catch (...) {
            std::cerr << "orvik: unhandled failure without a message" << std::endl;
        }
    } else {
        std::cerr << "orvik: terminated" << std::endl;
    }
    std::abort();
}

}  // namespace

void init_app() { std::set_terminate(report_and_abort); }

std::string backend_version() { return kBackendVersion; }

WorkspaceInfo inspect_workspace(const std::string& path) {
    auto connection = orvik_store::sqlite::Connection::open(path, SQLITE_OPEN_READONLY);
    WorkspaceInfo info;
    info.user_version = connection.query_int("PRAGMA user_version");
    info.table_count =
        connection.query_int("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    return info;
}

WorkspaceInfo open_workspace(const std::string& path) {
    { auto opened = orvik_store::schema::open_workspace(path); }
    return inspect_workspace(path);
}

TenderOutcome plan_tenders(const std::vector<std::string>& accepted_methods, const std::vector<double>& amounts,
                           const std::vector<std::string>& methods, double total_due) {
    if (amounts.size() != methods.size()) throw error::BridgeError(kTenderShapeMismatch);
    std::vector<orvik_core::pos::PosTender> tenders;
    tenders.reserve(amounts.size());
    for (std::size_t i = 0; i < amounts.size(); ++i) tenders.push_back({methods[i], std::nullopt, amounts[i]});
    auto plan = orvik_core::pos::plan_pos_tenders(accepted_methods, tenders, total_due);
    TenderOutcome outcome;
    if (auto* refusal = std::get_if<std::string>(&plan))
        outcome.refusal = *refusal;
    else
        outcome.change = std::get<orvik_core::pos::PosTenderPlan>(plan).change_due;
    return outcome;
}

void deliberate_panic() { throw std::logic_error(kDeliberatePanic); }

}  // namespace orvik_bridge::api::backend
