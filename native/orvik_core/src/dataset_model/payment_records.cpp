#include "orvik_core/dataset_model/payment_records.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(Invoice)
ORVIK_DATASET_RECORD_IO(CustomerPaymentReceiptSnapshot)
ORVIK_DATASET_RECORD_IO(CustomerPayment)
ORVIK_DATASET_RECORD_IO(SupplierPayment)

}  // namespace orvik_core::dataset_model
