#include "orvik_core/dataset_model/shipment_records.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(ShipmentLine)
ORVIK_DATASET_RECORD_IO(Shipment)

}  // namespace orvik_core::dataset_model
