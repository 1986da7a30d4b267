#include "orvik_core/dataset_model/restaurant_floor_records.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(RestaurantArea)
ORVIK_DATASET_RECORD_IO(RestaurantTable)
ORVIK_DATASET_RECORD_IO(RestaurantTableState)

}  // namespace orvik_core::dataset_model
