#include "orvik_core/dataset_model/restaurant_order_records.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(RestaurantOrderLine)
ORVIK_DATASET_RECORD_IO(RestaurantOrder)
ORVIK_DATASET_RECORD_IO(RestaurantKitchenItem)

}  // namespace orvik_core::dataset_model
