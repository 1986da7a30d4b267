#pragma once
// Logos that can go into a PDF: PNG, and baseline JPEG with one or three
// colour components.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::reports {

std::optional<std::string> pdf_safe_logo(const std::optional<std::string>& data_url);
std::optional<std::vector<std::uint8_t>> pdf_safe_logo_bytes(const std::optional<std::string>& data_url);
// Prefix test that ignores ASCII case.
bool has_mime_prefix(std::string_view text, std::initializer_list<std::string_view> prefixes);

// Standard Base64 with canonical padding; nothing for any other text.
std::optional<std::vector<std::uint8_t>> decode_base64_strict(std::string_view text);

}  // namespace orvik_core::reports
