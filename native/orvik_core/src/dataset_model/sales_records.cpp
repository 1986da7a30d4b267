#include "orvik_core/dataset_model/sales_records.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(SalesQuoteLine)
ORVIK_DATASET_RECORD_IO(SalesQuote)
ORVIK_DATASET_RECORD_IO(SalesOrderLine)
ORVIK_DATASET_RECORD_IO(SalesOrder)

}  // namespace orvik_core::dataset_model
