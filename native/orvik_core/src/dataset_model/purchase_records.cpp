#include "orvik_core/dataset_model/purchase_records.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(PurchaseOrderLine)
ORVIK_DATASET_RECORD_IO(PurchaseOrder)

}  // namespace orvik_core::dataset_model
