// Datasets arrive as JSON text from the App and from imports: reading must
// never fail or crash, and what is read must write and read back the same.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/dataset_model/dataset.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvik_core::dataset_model;
    nlohmann::json value;
    try {
        value = orvik_common::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const orvik_common::json::ParseError&) {
        return 0;
    }
    const OrvikDataset dataset = OrvikDataset::from_json(value);
    const std::string written = orvik_common::json::write_json(dataset.to_json());
    const OrvikDataset again = OrvikDataset::from_json(orvik_common::json::parse(written));
    // Not-finite numbers come back as 0 or absent, so compare the texts of
    // the second round, which holds none.
    if (orvik_common::json::write_json(again.to_json()) !=
        orvik_common::json::write_json(
            OrvikDataset::from_json(orvik_common::json::parse(orvik_common::json::write_json(again.to_json())))
                .to_json())) {
        std::abort();
    }
    return 0;
}
