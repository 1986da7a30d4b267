#include "orvik_core/dataset_model/stock_records.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(StockMovement)
ORVIK_DATASET_RECORD_IO(InventoryBalance)

}  // namespace orvik_core::dataset_model
