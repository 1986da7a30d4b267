#include "orvik_core/dataset_model/loyalty_records.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(LoyaltyAccount)
ORVIK_DATASET_RECORD_IO(LoyaltyTransaction)

}  // namespace orvik_core::dataset_model
