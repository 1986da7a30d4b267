#include "orvik_common/json/json_writer.hpp"

#include "orvik_common/number/number_text.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace orvik_common::json {

namespace {

template <class Integer>
void append_integer(std::string& out, Integer value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

void append_real(std::string& out, double value, NumberStyle style) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    out += style == NumberStyle::Core ? number::core_real_text(value) : number::ecma_number_text(value);
}

void append_value(std::string& out, const nlohmann::json& value, NumberStyle style) {
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
        case Type::null:
        case Type::discarded:
            out += "null";
            return;
        case Type::boolean:
            out += value.get_ref<const bool&>() ? "true" : "false";
            return;
        case Type::number_integer:
            append_integer(out, value.get_ref<const std::int64_t&>());
            return;
        case Type::number_unsigned:
            append_integer(out, value.get_ref<const std::uint64_t&>());
            return;
        case Type::number_float:
            append_real(out, value.get_ref<const double&>(), style);
            return;
        case Type::string:
            append_json_string(out, value.get_ref<const std::string&>());
            return;
        case Type::array: {
            out += '[';
            bool first = true;
            for (const auto& element : value.get_ref<const nlohmann::json::array_t&>()) {
                if (!first) out += ',';
                first = false;
                append_value(out, element, style);
            }
            out += ']';
            return;
        }
        case Type::object: {
            // The object's map compares keys as unsigned bytes, so its order
            // is already ascending byte order. The map itself, not items():
            // large results spend most of their time here.
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.get_ref<const nlohmann::json::object_t&>()) {
                if (!first) out += ',';
                first = false;
                append_json_string(out, key);
                out += ':';
                append_value(out, member, style);
            }
            out += '}';
            return;
        }
        case Type::binary: {
            // Same shape as the library's own text for binary values.
            const auto& binary = value.get_binary();
            out += "{\"bytes\":[";
            bool first = true;
            for (const std::uint8_t byte : binary) {
                if (!first) out += ',';
                first = false;
                append_integer(out, static_cast<unsigned>(byte));
            }
            out += "],\"subtype\":";
            if (binary.has_subtype()) {
                append_integer(out, binary.subtype());
            } else {
                out += "null";
            }
            out += '}';
            return;
        }
    }
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t run_start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + run_start, i - run_start);
        run_start = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0x0F];
        }
    }
    out.append(text.data() + run_start, text.size() - run_start);
    out += '"';
}

std::string json_string(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    append_json_string(out, text);
    return out;
}

void append_json(std::string& out, const nlohmann::json& value, NumberStyle style) { append_value(out, value, style); }

std::string write_json(const nlohmann::json& value, NumberStyle style) {
    std::string out;
    append_value(out, value, style);
    return out;
}

}  // namespace orvik_common::json
