#include "orvik_core/dataset_model/company_records.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(Company)
ORVIK_DATASET_RECORD_IO(AppUser)
ORVIK_DATASET_RECORD_IO(Location)
ORVIK_DATASET_RECORD_IO(Sublocation)

}  // namespace orvik_core::dataset_model
