// Order snapshots and revision records: capture, apply, build, list, trim and number.

#include "api/domain/frame_guard.hpp"
#include "api/domain/revisions_reading.hpp"
#include "orvik_bridge/api/domain/revisions.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/sales/sales_order_revisions.hpp"

namespace orvik_bridge::api::domain {

namespace records_sales = orvik_core::sales;

std::string domain_capture_sales_order_snapshot_json(const std::string& order_json) {
    return fallible([&] {
        return orvik_common::json::write_json(
            records_sales::capture_sales_order_snapshot(revisions_reading::value(order_json)));
    });
}

std::string domain_apply_sales_order_snapshot_json(const std::string& order_json, const std::string& snapshot_json) {
    return fallible([&] {
        const auto order = revisions_reading::value(order_json);
        const auto snapshot = revisions_reading::value(snapshot_json);
        return orvik_common::json::write_json(records_sales::apply_sales_order_snapshot(order, snapshot));
    });
}

std::string domain_build_sales_order_revision_json(const std::optional<std::string>& actor_id,
                                                   const std::string& company_id, const std::string& now,
                                                   const std::string& order_json, const std::string& reason,
                                                   std::optional<double> reverted_from_revision,
                                                   const std::string& revision_id, const std::string& revisions_json) {
    return fallible([&] {
        const auto order = revisions_reading::value(order_json);
        const auto revisions = revisions_reading::list(revisions_json);
        return orvik_common::json::write_json(records_sales::build_sales_order_revision(
            actor_id, company_id, now, reverted_from_revision, order, reason, revision_id, revisions));
    });
}

std::string domain_sales_order_revisions_for_json(const std::string& order_id, const std::string& revisions_json) {
    return fallible([&] {
        const auto revisions = revisions_reading::list(revisions_json);
        return orvik_common::json::write_json(records_sales::sales_order_revisions_for(order_id, revisions));
    });
}

std::string domain_trim_sales_order_revisions_json(const std::string& revisions_json, const std::string& order_id,
                                                   double keep) {
    return fallible([&] {
        const auto revisions = revisions_reading::list(revisions_json);
        return orvik_common::json::write_json(records_sales::trim_sales_order_revisions(revisions, order_id, keep));
    });
}

double domain_next_sales_order_revision_number_json(const std::string& order_id, const std::string& revisions_json) {
    return fallible([&] {
        const auto revisions = revisions_reading::list(revisions_json);
        return records_sales::next_sales_order_revision_number(order_id, revisions);
    });
}

}  // namespace orvik_bridge::api::domain
