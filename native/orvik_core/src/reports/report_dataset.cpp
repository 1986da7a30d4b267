#include "reports/report_dataset.hpp"

#include "orvik_core/accounts/customer_balance.hpp"

namespace orvik_core::reports {

ReportDataset read_report_dataset(const nlohmann::json& data_set) {
    return accounts::balance_dataset_from_json(data_set);
}

}  // namespace orvik_core::reports
