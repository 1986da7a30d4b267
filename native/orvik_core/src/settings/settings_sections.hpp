#pragma once
// Shared by the section builders of the settings normaliser (private).

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "orvik_core/settings/settings_normalize.hpp"

namespace orvik_core::settings {

using nlohmann::json;

// A failed check on the rules' own defaults: never reached by input, a
// programming error that fails the call (what() is the message).
class BrokenDefaults : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Throws BrokenDefaults.
[[noreturn]] void fail_internal(const char* message);

// The input's section when it is an object, else nothing.
const json* section_of(const json& input, std::string_view name);

// One section being rebuilt: the input section (maybe absent) and its defaults.
class SectionReader {
  public:
    SectionReader(const json* input, const json& defaults) : input_(input), defaults_(defaults) {}

    // The input value; nullptr when the section or key is absent or the value is null.
    const json* value(std::string_view key) const;
    // Whether the input section holds the key at all (null included).
    bool has(std::string_view key) const;
    const json* input() const { return input_; }

    const json& default_value(std::string_view key) const;
    bool default_flag(std::string_view key) const;
    const std::string& default_text(std::string_view key) const;
    double default_number(std::string_view key) const;

    bool flag(std::string_view key) const;
    std::string choice(std::string_view key, std::initializer_list<std::string_view> choices) const;
    // Number in: nullopt when missing or not finite.
    std::optional<double> number(std::string_view key) const;
    // Number in, default when missing, clamped, written by Number out.
    json clamped(std::string_view key, double low, double high) const;
    // A JSON text cut to N units, untrimmed; the empty text otherwise.
    std::string cut_text(std::string_view key, std::size_t units) const;

  private:
    const json* input_;
    const json& defaults_;
};

std::optional<double> number_in(const json* value);
std::string trim(std::string_view text);
bool is_one_of(std::string_view text, std::initializer_list<std::string_view> choices);

// Section defaults.
json default_branding();
json default_developer();
json default_discounts();
json default_documents();
json default_experience();
json default_inventory();
json default_numbering();
json default_online_ordering();
json default_pos();
json default_hardware();
json default_modifiers();
json default_loyalty();
json default_receipts(std::string_view company_name);
json default_restaurant();
json default_tax();

// The whole input document (an object, or empty) and the output filled so far.
struct Build {
    const json& input;
    const json& defaults;
    json& output;
    const IdSource& next_id;
};

void build_company(Build& b, std::string_view fallback_company_name);
json build_receipts(Build& b, std::string_view fallback_company_name);
json build_branding(Build& b);
json build_developer(Build& b);
json build_discounts(Build& b);
json build_documents(Build& b);
json build_experience(Build& b);
json build_inventory(Build& b);
// One value for inventory.allowNegativeStock and pos.allowOutOfStockSales.
bool allow_negative_stock(const Build& b);
json build_numbering(Build& b);
json build_online_ordering(Build& b);
json build_pos(Build& b);
json build_hardware(Build& b);
json build_modifiers(Build& b);
json build_loyalty(Build& b);
json build_restaurant(Build& b);
json build_tax(Build& b);

// Finishing steps, in the order the normaliser calls them.
void finish_documents(Build& b);
// The design library keys of the documents section.
void finish_design_library(Build& b);
void finish_printing(Build& b);
void finish_hardware(Build& b);
void finish_online_ordering(Build& b);
void finish_numbering(Build& b);
void finish_pos(Build& b);
void finish_region(Build& b);
void finish_restaurant(Build& b);

}  // namespace orvik_core::settings
