#pragma once
// The report data set as the balance and credit reckoning reads it: the
// records of the report engine's data set, limited to the fields those rules
// use. One set of records serves both: the report names below are the
// balance records.

#include <nlohmann/json_fwd.hpp>

#include "orvik_core/accounts/customer_balance.hpp"

namespace orvik_core::reports {

using ReportDataset = accounts::BalanceDataset;
using ReportSalesOrder = accounts::BalanceOrder;
using ReportOrderLine = accounts::BalanceLine;
// The report's invoices carry no deletion mark; the reader leaves it absent.
using ReportInvoice = accounts::BalanceInvoice;
using ReportCustomerPayment = accounts::BalancePayment;
using ReportStockMovement = accounts::BalanceStockMovement;
using ReportCustomer = accounts::BalanceCustomer;

// "salesOrders", "invoices", "customerPayments", "stockMovements" and
// "customers" of the data set's JSON form, in data-set order.
ReportDataset read_report_dataset(const nlohmann::json& data_set);

}  // namespace orvik_core::reports
