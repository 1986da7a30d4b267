#include "orvik_core/accounts/payment_methods.hpp"

#include <algorithm>
#include <utility>

#include "orvik_core/text/slug.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::accounts {

namespace {

const std::pair<const char*, const char*> kBuiltIn[] = {
    {"bank", "Bank"}, {"card", "Card"}, {"cash", "Cash"}, {"mobile_money", "Mobile money"}, {"other", "Other"}};

bool contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

bool is_built_in_payment_method(std::string_view id) {
    for (const auto& [built_in, label] : kBuiltIn)
        if (id == built_in) return true;
    return false;
}

std::vector<std::string> payment_method_catalog(const std::vector<std::string>& custom_ids) {
    std::vector<std::string> out;
    for (const auto& [id, label] : kBuiltIn) out.emplace_back(id);
    for (const auto& id : custom_ids)
        if (!contains(out, id)) out.push_back(id);
    return out;
}

std::vector<PaymentMethodOption> payment_method_options(const std::vector<std::string>& ids,
                                                        const CustomLabels& labels) {
    std::vector<PaymentMethodOption> out;
    for (const auto& id : ids) out.push_back({id, payment_method_label(labels, id)});
    return out;
}

std::string payment_method_label(const CustomLabels& labels, std::string_view id) {
    if (auto it = labels.find(id); it != labels.end()) return it->second;
    for (const auto& [built_in, label] : kBuiltIn)
        if (id == built_in) return label;
    std::string out;
    std::size_t start = 0;
    while (start <= id.size()) {
        const std::size_t end = std::min(id.find('_', start), id.size());
        const std::string_view part = id.substr(start, end - start);
        if (!part.empty()) {
            if (!out.empty()) out.push_back(' ');
            const auto points = text::code_points(part);
            std::string first;
            text::append_utf8(first, points[0]);
            out += text::upper(first);
            out += text::to_utf8(std::vector<char32_t>(points.begin() + 1, points.end()));
        }
        start = end + 1;
    }
    return out;
}

std::string payment_method_id_from_label(std::string_view label, const std::vector<std::string>& existing_ids) {
    std::string slug = text::make_slug(label, '_');
    if (slug.size() > 40) slug.resize(40);
    if (slug.empty()) slug = "payment";
    if (!contains(existing_ids, slug)) return slug;
    for (unsigned n = 2;; ++n) {
        std::string candidate = slug + "_" + std::to_string(n);
        if (!contains(existing_ids, candidate)) return candidate;
    }
}

}  // namespace orvik_core::accounts
