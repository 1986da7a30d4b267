#include "api/domain/revisions_reading.hpp"

#include "orvik_bridge/api/domain/frame.hpp"
#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_parse.hpp"

namespace orvik_bridge::api::domain::revisions_reading {

using nlohmann::json;

nlohmann::json value(std::string_view text) { return orvik_common::json::parse(text); }

nlohmann::json::array_t list(std::string_view text) {
    json parsed = orvik_common::json::parse(text);
    if (!parsed.is_array())
        throw DomainError(std::string("invalid type: ") + parsed.type_name() + ", expected an array");
    return std::move(parsed.get_ref<json::array_t&>());
}

std::vector<orvik_core::sales::DiscountLine> discount_lines(std::string_view text) {
    std::vector<orvik_core::sales::DiscountLine> out;
    const auto elements = list(text);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const std::string place = "lines[" + std::to_string(i) + "]";
        if (!elements[i].is_object())
            throw DomainError(std::string("invalid type: ") + elements[i].type_name() + ", expected an object at " +
                              place);
        const orvik_common::json::Fields line(elements[i], [&](const orvik_common::json::FieldFault& fault) {
            const std::string key(fault.key);
            if (fault.found == nullptr) throw DomainError("missing field `" + key + "` at " + place);
            throw DomainError(std::string("invalid type: ") + fault.found->type_name() + ", expected a number for `" +
                              key + "` at " + place);
        });
        line.required("quantity");
        line.required("unitPrice");
        out.push_back({line.number("quantity"), line.number("unitPrice")});
    }
    return out;
}

}  // namespace orvik_bridge::api::domain::revisions_reading
