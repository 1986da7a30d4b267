#include "orvik_domain/till/pos_tenders.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_bridge/api/domain/till.hpp"

namespace orvik_domain::till {

namespace {

namespace core = orvik_bridge::api::domain;

// Asked on every key while tenders are entered: the core's records are kept
// per thread and overwritten in place, so a steady till allocates nothing
// here. The core never calls back, so the records are free again on return.
const std::vector<core::DomainPosTender>& tendersToCore(const std::vector<PosTender>& tenders) {
    thread_local std::vector<core::DomainPosTender> converted;
    converted.resize(tenders.size());
    for (std::size_t i = 0; i < tenders.size(); ++i) {
        converted[i].amount = tenders[i].amount;
        converted[i].method.assign(tenders[i].paymentMethodId);
        converted[i].reference = tenders[i].reference;
    }
    return converted;
}

// The core leaves out exactly these, so its n-th applied tender is the n-th usable one.
bool tenderIsUsable(const PosTender& tender) { return std::isfinite(tender.amount) && tender.amount > 0; }

}  // namespace

nlohmann::ordered_json AppliedTender::toJson() const {
    return {{"amount", amount}, {"method", method}, {"reference", reference}};
}

nlohmann::ordered_json PosTenderPlanOk::toJson() const {
    auto list = nlohmann::ordered_json::array();
    for (const auto& tender : applied) list.push_back(tender.toJson());
    return {{"ok", true}, {"applied", std::move(list)}, {"changeDue", changeDue}};
}

nlohmann::ordered_json PosTenderPlanRefused::toJson() const { return {{"ok", false}, {"message", message}}; }

nlohmann::ordered_json toJson(const PosTenderPlan& plan) {
    return std::visit([](const auto& member) { return member.toJson(); }, plan);
}

PosTenderPlan planPosTenders(const std::vector<std::string>& enabledMethodIds, const std::vector<PosTender>& tenders,
                             double total) {
    auto answer = core::domain_plan_pos_tenders(enabledMethodIds, tendersToCore(tenders), total);
    if (!answer.ok) return PosTenderPlanRefused{std::move(answer.message).value_or("")};
    PosTenderPlanOk plan;
    plan.changeDue = answer.change_due;
    plan.applied.reserve(answer.applied.size());
    auto usable = tenders.begin();
    for (auto& applied : answer.applied) {
        while (usable != tenders.end() && !tenderIsUsable(*usable)) ++usable;
        AppliedTender tender{applied.amount, std::move(applied.method), std::move(applied.reference), {}, std::nullopt,
                             std::nullopt};
        if (usable != tenders.end()) {
            tender.evidenceSource = usable->evidenceSource;
            tender.providerLabel = usable->providerLabel;
            tender.cardLastFour = usable->cardLastFour;
            ++usable;
        }
        plan.applied.push_back(std::move(tender));
    }
    return plan;
}

double remainingToTender(const std::vector<PosTender>& tenders, double total) {
    return core::domain_remaining_to_tender(tendersToCore(tenders), total);
}

}  // namespace orvik_domain::till
