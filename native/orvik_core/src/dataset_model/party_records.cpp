#include "orvik_core/dataset_model/party_records.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(Customer)
ORVIK_DATASET_RECORD_IO(Supplier)
ORVIK_DATASET_RECORD_IO(CustomerAddress)
ORVIK_DATASET_RECORD_IO(SupplierAddress)
ORVIK_DATASET_RECORD_IO(CustomerContact)
ORVIK_DATASET_RECORD_IO(SupplierContact)

}  // namespace orvik_core::dataset_model
