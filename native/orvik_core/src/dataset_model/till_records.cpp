#include "orvik_core/dataset_model/till_records.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(PosShift)
ORVIK_DATASET_RECORD_IO(CashMovement)
ORVIK_DATASET_RECORD_IO(TimeEntry)
ORVIK_DATASET_RECORD_IO(AuditLog)
ORVIK_DATASET_RECORD_IO(SyncSnapshot)

}  // namespace orvik_core::dataset_model
