#include "orvik_core/dataset_model/product_detail_records.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(ProductImage)
ORVIK_DATASET_RECORD_IO(ProductBomComponent)
ORVIK_DATASET_RECORD_IO(ProductPrice)
ORVIK_DATASET_RECORD_IO(PriceLevel)
ORVIK_DATASET_RECORD_IO(ProductUnit)
ORVIK_DATASET_RECORD_IO(SupplierProduct)

}  // namespace orvik_core::dataset_model
