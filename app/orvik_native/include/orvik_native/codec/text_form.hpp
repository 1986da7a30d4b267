#pragma once
// The text form of entity rows:
//   ProductCategoryEntity({id: cat-1, ..., version: 2, deleted_at: null, name: Drinks})
// Texts unchanged (no quotes, no escaping), the absent value "null", booleans
// "true"/"false", integers in decimal, reals always with a decimal point
// (3.0, 0.25, -0.0; exponent form from 1e16 and below 1e-5; NaN, inf, -inf).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_native::codec {

// The shortest text that reads back as the same real, with a decimal point.
std::string realText(double value);

// Builds "<ClassName>({key: value, ...})" one field at a time, in field order.
class TextForm {
  public:
    explicit TextForm(std::string_view className);

    void add(std::string_view key, std::string_view value);
    void add(std::string_view key, const std::string& value) { add(key, std::string_view(value)); }
    void add(std::string_view key, const char* value) { add(key, std::string_view(value)); }
    void add(std::string_view key, std::int64_t value);
    void add(std::string_view key, double value);
    void add(std::string_view key, bool value);
    void add(std::string_view key, const std::optional<std::string>& value);
    void add(std::string_view key, const std::optional<std::int64_t>& value);
    void add(std::string_view key, const std::optional<double>& value);
    void add(std::string_view key, const std::optional<bool>& value);

    std::string finish();

  private:
    void key(std::string_view key);

    std::string text_;
    bool first_ = true;
};

}  // namespace orvik_native::codec
