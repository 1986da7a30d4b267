#include "orvik_core/dataset_model/reference_records.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(ProductCategory)
ORVIK_DATASET_RECORD_IO(UnitOfMeasure)
ORVIK_DATASET_RECORD_IO(PaymentTerm)
ORVIK_DATASET_RECORD_IO(TaxCode)
ORVIK_DATASET_RECORD_IO(DocumentSequence)

}  // namespace orvik_core::dataset_model
