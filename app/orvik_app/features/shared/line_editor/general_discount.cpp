#include "features/shared/line_editor/general_discount.hpp"

#include "orvik_bridge/api/domain/money.hpp"
#include "orvik_bridge/api/domain/revisions.hpp"
#include "orvik_common/json/json_parse.hpp"

#include <nlohmann/json.hpp>

namespace orvik_app::shared {

namespace {

std::string discountLinesJson(const std::vector<EditableLine>& lines) {
    nlohmann::json out = nlohmann::json::array();
    for (const EditableLine& l : lines) out.push_back({{"quantity", l.quantity}, {"unitPrice", l.unitPrice}});
    return out.dump();
}

bool discountIsPercent(const EditableLine& line) {
    return line.discountType && *line.discountType == QLatin1String("percent");
}

}  // namespace

GeneralDiscount inferGeneralDiscount(const std::vector<EditableLine>& lines) {
    if (lines.empty()) return {QStringLiteral("amount"), 0};
    const EditableLine& first = lines.front();
    bool shared = discountIsPercent(first);
    for (const EditableLine& l : lines)
        shared = shared && discountIsPercent(l) && l.discountValue == first.discountValue;
    if (shared) return {QStringLiteral("percent"), first.discountValue};
    double sum = 0;
    for (const EditableLine& l : lines) {
        const double off = l.quantity * l.unitPrice - l.lineTotal;
        sum += off > 0 ? off : 0;
    }
    return {QStringLiteral("amount"), orvik_bridge::api::domain::domain_round_money(sum, "nearest")};
}

double generalDiscountAmount(const std::vector<EditableLine>& lines, const QString& mode, double value) {
    return orvik_bridge::api::domain::domain_order_discount_amount(discountLinesJson(lines), mode.toStdString(), value);
}

std::vector<AllocatedLine> allocateGeneralDiscount(const std::vector<EditableLine>& lines, const QString& mode,
                                                   double value) {
    const nlohmann::json answer = orvik_common::json::parse(
        orvik_bridge::api::domain::domain_allocate_order_discount(discountLinesJson(lines), mode.toStdString(), value));
    std::vector<AllocatedLine> out;
    for (const auto& line : answer) {
        AllocatedLine a;
        a.lineTotal = line.at("lineTotal").get<double>();
        if (line.at("type").is_string()) a.type = QString::fromStdString(line.at("type").get<std::string>());
        if (line.at("value").is_number()) a.value = line.at("value").get<double>();
        out.push_back(std::move(a));
    }
    return out;
}

double editableLinesGross(const std::vector<EditableLine>& lines) {
    double gross = 0;
    for (const EditableLine& l : lines) gross += l.quantity * l.unitPrice;
    return gross;
}

}  // namespace orvik_app::shared
