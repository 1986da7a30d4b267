#include "orvik_core/stock/inventory_onhand.hpp"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "orvik_core/text/js_number.hpp"

namespace orvik_core::stock {

namespace {

// Adds into an ordered map, creating entries at 0 on first sight.
class Summer {
  public:
    void add(std::string key, double qty) {
        auto [it, fresh] = index_.try_emplace(key, out_.size());
        if (fresh) out_.emplace_back(std::move(key), 0.0);
        out_[it->second].second += qty;
    }
    OrderedQuantities take() { return std::move(out_); }

  private:
    std::unordered_map<std::string, std::size_t> index_;
    OrderedQuantities out_;
};

}  // namespace

OnHandMovement OnHandMovement::from(std::string product_id, std::string location_id,
                                    std::optional<std::string> sublocation_id, const nlohmann::json& quantity) {
    return OnHandMovement{std::move(product_id), std::move(location_id), std::move(sublocation_id),
                          text::js_to_number(quantity, 0)};
}

double compute_product_on_hand(std::string_view product_id, const std::vector<OnHandMovement>& movements) {
    double sum = 0;
    for (const auto& m : movements)
        if (m.product_id == product_id) sum += m.quantity;
    return sum;
}

double compute_location_on_hand(std::string_view product_id, std::string_view location_id,
                                const std::vector<OnHandMovement>& movements) {
    double sum = 0;
    for (const auto& m : movements)
        if (m.product_id == product_id && m.location_id == location_id) sum += m.quantity;
    return sum;
}

double compute_sublocation_on_hand(std::string_view product_id, std::string_view location_id,
                                   const std::optional<std::string>& sublocation_id,
                                   const std::vector<OnHandMovement>& movements) {
    double sum = 0;
    for (const auto& m : movements)
        if (m.product_id == product_id && m.location_id == location_id && m.sublocation_id == sublocation_id)
            sum += m.quantity;
    return sum;
}

OrderedQuantities compute_on_hand_by_product(const std::vector<OnHandMovement>& movements) {
    Summer sums;
    for (const auto& m : movements) sums.add(m.product_id, m.quantity);
    return sums.take();
}

std::string on_hand_by_product_location_key(std::string_view product_id, std::string_view location_id) {
    std::string key;
    key.reserve(product_id.size() + 1 + location_id.size());
    key.append(product_id);
    key.push_back('\x1f');
    key.append(location_id);
    return key;
}

OrderedQuantities compute_on_hand_by_product_location(const std::vector<OnHandMovement>& movements) {
    Summer sums;
    for (const auto& m : movements) sums.add(on_hand_by_product_location_key(m.product_id, m.location_id), m.quantity);
    return sums.take();
}

}  // namespace orvik_core::stock
