#pragma once
// The monogram and colour tone of a product tile without a picture.

#include <cstdint>
#include <string>
#include <string_view>

namespace orvik_core::catalog {

std::string product_monogram(std::string_view name, std::string_view sku);
std::uint64_t product_tone_index(std::string_view name, std::string_view sku, std::int64_t tones);

}  // namespace orvik_core::catalog
