#include "orvik_core/dataset_model/revision_records.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(SalesOrderSnapshot)
ORVIK_DATASET_RECORD_IO(SalesOrderRevision)

}  // namespace orvik_core::dataset_model
