// Settings, country and phone operations over the core's settings rules.

#include "orvik_bridge/api/domain/settings.hpp"

#include <nlohmann/json.hpp>
#include <string_view>

#include "api/domain/frame_guard.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/settings/country_profile.hpp"
#include "orvik_core/settings/settings_normalize.hpp"

namespace orvik_bridge::api::domain {

namespace settings = orvik_core::settings;
using nlohmann::json;

namespace {

// Our writer copies text bytes as they are; a name that is not UTF-8 would
// give a document no reader accepts, so it is refused with the library
// writer's own message ("invalid UTF-8 byte at index 3: 0xFF").
std::string settings_document_text(const json& document) {
    try {
        (void)document.dump();
    } catch (const json::type_error& e) {
        const std::string_view message = e.what();
        const std::size_t tag_end = message.find("] ");
        throw DomainError(std::string(tag_end == std::string_view::npos ? message : message.substr(tag_end + 2)));
    }
    return orvik_common::json::write_json(document);
}

}  // namespace

std::string domain_default_orvik_settings(const std::string& company_name, const std::string& currency) {
    return fallible([&] { return settings_document_text(settings::default_orvik_settings(company_name, currency)); });
}

std::string domain_normalize_orvik_settings(const std::string& settings_json, const std::string& company_name) {
    return fallible([&] {
        const json current = orvik_common::json::parse(settings_json);
        return settings_document_text(settings::normalize_orvik_settings(current, company_name));
    });
}

std::string domain_merge_orvik_settings_patch(const std::string& settings_json, const std::string& patch_json) {
    return fallible([&] {
        const json current = orvik_common::json::parse(settings_json);
        const json patch = orvik_common::json::parse(patch_json);
        if (!current.is_object()) throw DomainError("current settings must be an object");
        if (!patch.is_object()) throw DomainError("settings patch must be an object");
        return settings_document_text(settings::merge_orvik_settings_patch(current, patch));
    });
}

std::string domain_country_settings_patch(const std::string& country_code) {
    // The App sets the tax section's final values itself, from a patch with tax off.
    return infallible(
        [&] { return orvik_common::json::write_json(settings::country_settings_patch(country_code, false)); });
}

std::string domain_country_catalogue() {
    return infallible([] { return orvik_common::json::write_json(settings::country_catalogue_json()); });
}

std::optional<std::string> domain_normalize_phone(const std::string& phone, const std::string& calling_code,
                                                  std::uint8_t national_digits) {
    return infallible([&] { return settings::normalize_phone(phone, calling_code, national_digits); });
}

std::string domain_phone_key(const std::string& phone, std::uint8_t national_digits) {
    return infallible([&] { return settings::phone_key(phone, national_digits); });
}

}  // namespace orvik_bridge::api::domain
