#include "orvik_native/workspace/document_repository.hpp"

namespace orvik_native::workspace {

nlohmann::json importPricing() { return {{"mode", "disabled"}, {"ratePercent", 0}, {"rounding", "nearest"}}; }

bool viewFlag(const nlohmann::json& view, const char* key) {
    auto found = view.find(key);
    return found != view.end() && found->is_boolean() && found->get<bool>();
}

bool importAllowed(const nlohmann::json& view, const nlohmann::ordered_json& header) {
    if (!viewFlag(view, "enabled")) return true;
    auto status = header.find("status");
    if (status == header.end() || !status->is_string() || status->get<std::string>() != "draft") return false;
    auto tax = header.find("tax");
    // An absent tax counts as none.
    if (tax == header.end() || tax->is_null()) return true;
    return tax->is_number() && tax->get<double>() == 0.0;
}

}  // namespace orvik_native::workspace
