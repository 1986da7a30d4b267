#include "orvik_core/dataset_model/dataset.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(OrvikDataset)

}  // namespace orvik_core::dataset_model
