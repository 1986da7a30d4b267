#include "orvik_native/codec/text_form.hpp"

#include "orvik_common/number/number_text.hpp"

namespace orvik_native::codec {

std::string realText(double value) { return orvik_common::number::core_real_text(value); }

TextForm::TextForm(std::string_view className) {
    text_.reserve(256);
    text_.append(className);
    text_.append("({");
}

void TextForm::key(std::string_view key) {
    if (!first_) text_.append(", ");
    first_ = false;
    text_.append(key);
    text_.append(": ");
}

void TextForm::add(std::string_view k, std::string_view value) {
    key(k);
    text_.append(value);
}
void TextForm::add(std::string_view k, std::int64_t value) {
    key(k);
    text_.append(std::to_string(value));
}
void TextForm::add(std::string_view k, double value) {
    key(k);
    text_.append(realText(value));
}
void TextForm::add(std::string_view k, bool value) {
    key(k);
    text_.append(value ? "true" : "false");
}
void TextForm::add(std::string_view k, const std::optional<std::string>& value) {
    if (value) return add(k, std::string_view(*value));
    key(k);
    text_.append("null");
}
void TextForm::add(std::string_view k, const std::optional<std::int64_t>& value) {
    if (value) return add(k, *value);
    key(k);
    text_.append("null");
}
void TextForm::add(std::string_view k, const std::optional<double>& value) {
    if (value) return add(k, *value);
    key(k);
    text_.append("null");
}
void TextForm::add(std::string_view k, const std::optional<bool>& value) {
    if (value) return add(k, *value);
    key(k);
    text_.append("null");
}

std::string TextForm::finish() {
    text_.append("})");
    return std::move(text_);
}

}  // namespace orvik_native::codec
