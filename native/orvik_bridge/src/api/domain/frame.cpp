// The frame operations and the shared loosely typed scalar.

#include "orvik_bridge/api/domain/frame.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "api/domain/frame_guard.hpp"
#include "orvik_common/digest/base64url.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/pos/time_clock.hpp"

namespace orvik_bridge::api::domain {

using nlohmann::json;

void throw_fault(const std::exception* cause) {
    throw DomainFault(cause ? std::string("The operation failed inside: ") + cause->what()
                            : std::string("The operation failed inside."));
}

DomainJsValue DomainJsValue::of_number(double value) { return {"number", value, std::nullopt}; }

DomainJsValue DomainJsValue::of_text(std::string value) { return {"string", std::nullopt, std::move(value)}; }

DomainJsValue DomainJsValue::from(const json& value) {
    if (value.is_number()) return of_number(value.get<double>());
    if (value.is_string()) return of_text(value.get<std::string>());
    return {};
}

json DomainJsValue::into_json() const {
    if (kind == "number") return number && std::isfinite(*number) ? json(*number) : json(nullptr);
    if (kind == "string") return text ? json(*text) : json(nullptr);
    return nullptr;
}

std::string domain_canonical_json(const std::string& text) {
    // The project's one writer already writes keys in byte order, no white
    // space and integers apart from reals: that is the canonical form.
    return fallible([&] { return orvik_common::json::write_json(orvik_common::json::parse(text)); });
}

std::string domain_base64_url_encode_bytes(const std::vector<std::uint8_t>& bytes) {
    return infallible([&] { return orvik_common::digest::base64_url_encode_bytes(bytes); });
}

std::vector<std::uint8_t> domain_base64_url_decode_bytes(const std::string& text) {
    return fallible([&] {
        auto bytes = orvik_common::digest::base64_url_decode_bytes(text);
        if (!bytes) throw DomainError("invalid base64url value");
        return std::move(*bytes);
    });
}

std::string domain_local_day_of(const std::string& timestamp) {
    return infallible([&] { return orvik_core::pos::local_day_of(timestamp); });
}

}  // namespace orvik_bridge::api::domain
