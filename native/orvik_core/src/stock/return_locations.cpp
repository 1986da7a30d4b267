#include "orvik_core/stock/return_locations.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/number/number_text.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::stock {

using orvik_common::json::Fields;

using nlohmann::json;

namespace {

constexpr double kEpsilon = 1e-9;

struct Place {
    std::string location_id;
    std::string location;
    std::optional<std::pair<std::string, std::string>> latest;  // created_at, id
    double sold = 0;
    double returned = 0;
};

bool is_live(const LocatedMovement& m) { return !m.deleted_at || m.deleted_at->empty(); }

bool has_location(const LocatedMovement& m) { return !text::trim_ecma(m.location_id).empty(); }

}  // namespace

LocatedMovement LocatedMovement::from_value(const json& value) {
    LocatedMovement m;
    if (!value.is_object()) return m;
    m.id = Fields(value).text("id");
    m.product_id = Fields(value).text("productId");
    m.type = Fields(value).text("type");
    auto qty = value.find("qty");
    m.qty = qty == value.end() ? 0.0 : text::js_to_number(*qty, 0);
    m.location_id = Fields(value).text("locationId");
    m.location = Fields(value).text("location");
    m.related_document_id = Fields(value).optional_text("relatedDocumentId");
    m.created_at = Fields(value).text("createdAt");
    m.deleted_at = Fields(value).optional_text("deletedAt");
    return m;
}

std::vector<ReturnPortion> allocate_return(const std::vector<LocatedMovement>& movements,
                                           const std::string& document_id, const std::string& product_id,
                                           double quantity) {
    std::vector<Place> places;
    for (const LocatedMovement& m : movements) {
        if (!m.related_document_id || *m.related_document_id != document_id || m.product_id != product_id) continue;
        if (!is_live(m) || !has_location(m)) continue;
        if (m.type != "sale" && m.type != "sales_return") continue;
        auto place =
            std::find_if(places.begin(), places.end(), [&](const Place& p) { return p.location_id == m.location_id; });
        if (place == places.end()) {
            places.push_back(Place{m.location_id, m.location, std::nullopt, 0, 0});
            place = places.end() - 1;
        }
        if (m.type == "sale") {
            place->sold -= m.qty;
            const std::pair<std::string, std::string> key{m.created_at, m.id};
            if (!place->latest || key > *place->latest) {
                place->latest = key;
                place->location = m.location;
            }
        } else {
            place->returned += m.qty;
        }
    }
    std::vector<const Place*> candidates;
    for (const Place& p : places)
        if (p.sold > kEpsilon) candidates.push_back(&p);
    std::stable_sort(candidates.begin(), candidates.end(), [](const Place* a, const Place* b) {
        // Every candidate has a latest sale: its sold quantity came from one.
        return a->latest > b->latest;
    });

    std::vector<ReturnPortion> portions;
    if (candidates.empty()) {
        const LocatedMovement* latest = nullptr;
        for (const LocatedMovement& m : movements) {
            if (!m.related_document_id || *m.related_document_id != document_id || m.type != "sale") continue;
            if (!(m.qty < 0) || !is_live(m) || !has_location(m)) continue;
            if (latest == nullptr || std::tie(m.created_at, m.id) >= std::tie(latest->created_at, latest->id))
                latest = &m;
        }
        if (latest != nullptr) portions.push_back(ReturnPortion{latest->location_id, latest->location, quantity});
        return portions;
    }
    double remaining = quantity;
    for (const Place* p : candidates) {
        if (!(remaining > kEpsilon)) break;
        const double left = p->sold - p->returned;
        const double room = left > 0 ? left : 0.0;
        const double share = std::min(remaining, room);
        if (share > kEpsilon) {
            portions.push_back(ReturnPortion{p->location_id, p->location, share});
            remaining -= share;
        }
    }
    if (remaining > kEpsilon) {
        const Place* first = candidates.front();
        auto existing = std::find_if(portions.begin(), portions.end(),
                                     [&](const ReturnPortion& r) { return r.location_id == first->location_id; });
        if (existing != portions.end())
            existing->quantity += remaining;
        else
            portions.insert(portions.begin(), ReturnPortion{first->location_id, first->location, remaining});
    }
    return portions;
}

std::string portions_text(const std::vector<ReturnPortion>& portions) {
    std::string out = "[";
    for (std::size_t i = 0; i < portions.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"locationId\":" + json(portions[i].location_id).dump() +
               ",\"location\":" + json(portions[i].location).dump() + ",\"quantity\":";
        out +=
            std::isfinite(portions[i].quantity) ? orvik_common::number::core_real_text(portions[i].quantity) : "null";
        out += '}';
    }
    out += ']';
    return out;
}

}  // namespace orvik_core::stock
