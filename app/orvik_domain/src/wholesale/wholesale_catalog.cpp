#include "orvik_domain/wholesale/wholesale_catalog.hpp"

#include <algorithm>
#include <mutex>
#include <set>
#include <unordered_map>

#include "orvik_bridge/api/domain/wholesale.hpp"

namespace orvik_domain::wholesale {

namespace core = orvik_bridge::api::domain;
using nlohmann::ordered_json;

namespace {

using CatalogGroups = std::unordered_map<std::string, std::vector<std::size_t>>;

ordered_json catalog_optional_text(const std::optional<std::string>& text) {
    return text ? ordered_json(*text) : ordered_json(nullptr);
}

bool catalog_unit_kept(const ProductUnitEntity& unit) { return !unit.deletedAt() || unit.deletedAt()->empty(); }

// An object without the field groups under "null"; a non-text key by its JSON text.
std::string catalog_group_key(const ordered_json& object, const char* field) {
    const auto found = object.find(field);
    if (found == object.end()) return "null";
    if (found->is_string()) return found->get<std::string>();
    return found->dump();
}

CatalogGroups catalog_group(const ordered_json& catalog, const char* collection, const char* field) {
    CatalogGroups groups;
    const auto found = catalog.find(collection);
    if (found == catalog.end()) return groups;
    for (std::size_t index = 0; index < found->size(); ++index)
        groups[catalog_group_key((*found)[index], field)].push_back(index);
    return groups;
}

}  // namespace

struct WholesaleCatalog::State {
    ordered_json catalog;
    std::vector<ProductUnitEntity> keptUnits;  // by sort order
    std::vector<ProductEntity> products;
    std::unordered_map<std::string, std::size_t> productById;  // a later row replaces an earlier one

    std::once_flag jsonOnce;
    std::string json;
    std::once_flag groupsOnce;
    CatalogGroups productRows;  // product objects by "id"
    CatalogGroups unitRows;     // unit objects by "productId"
    CatalogGroups unitRowsById;
    CatalogGroups priceRows;  // list-price objects by "productId"
    std::once_flag unitsByProductOnce;
    std::unordered_map<std::string, std::vector<std::size_t>> unitsByProduct;  // kept units by factor

    void buildGroups() {
        std::call_once(groupsOnce, [this] {
            productRows = catalog_group(catalog, "products", "id");
            unitRows = catalog_group(catalog, "units", "productId");
            unitRowsById = catalog_group(catalog, "units", "id");
            priceRows = catalog_group(catalog, "prices", "productId");
        });
    }

    void buildUnitsByProduct() {
        std::call_once(unitsByProductOnce, [this] {
            for (std::size_t index = 0; index < keptUnits.size(); ++index)
                unitsByProduct[keptUnits[index].productId()].push_back(index);
            for (auto& [productId, indices] : unitsByProduct)
                std::stable_sort(indices.begin(), indices.end(), [this](std::size_t a, std::size_t b) {
                    return keptUnits[a].factor() < keptUnits[b].factor();
                });
        });
    }
};

WholesaleCatalog::WholesaleCatalog(std::shared_ptr<State> state) : state_(std::move(state)) {}

WholesaleCatalog WholesaleCatalog::fromEntities(const std::vector<ProductEntity>& products,
                                                const std::vector<ProductUnitEntity>& units,
                                                const std::vector<PriceLevelEntity>& lists,
                                                const std::vector<ProductPriceEntity>& prices) {
    auto state = std::make_shared<State>();
    for (const ProductUnitEntity& unit : units)
        if (catalog_unit_kept(unit)) state->keptUnits.push_back(unit);
    std::stable_sort(
        state->keptUnits.begin(), state->keptUnits.end(),
        [](const ProductUnitEntity& a, const ProductUnitEntity& b) { return a.sortOrder() < b.sortOrder(); });

    ordered_json productList = ordered_json::array();
    for (const ProductEntity& product : products) {
        productList.push_back(ordered_json{{"id", product.id()},
                                           {"unitPrice", product.unitPrice()},
                                           {"unitCost", product.unitCost()},
                                           {"unit", product.unit()},
                                           {"unitPlural", catalog_optional_text(product.unitPlural())},
                                           {"stockUnitId", catalog_optional_text(product.stockUnitId())},
                                           {"barcode", product.barcode().value_or("")}});
        state->productById[product.id()] = state->products.size();
        state->products.push_back(product);
    }
    ordered_json unitList = ordered_json::array();
    for (const ProductUnitEntity& unit : state->keptUnits)
        unitList.push_back(ordered_json{{"id", unit.id()},
                                        {"productId", unit.productId()},
                                        {"name", unit.name()},
                                        {"pluralName", unit.pluralName()},
                                        {"factor", unit.factor()},
                                        // The stored text, empty when the unit has none: the core's unit
                                        // record takes a text here and refuses null.
                                        {"barcode", unit.barcode()},
                                        {"unitPrice", unit.unitPrice()},
                                        {"isPurchaseUnit", unit.isPurchaseUnit()},
                                        {"isTillDefault", unit.isTillDefault()},
                                        {"sortOrder", unit.sortOrder()}});
    ordered_json listList = ordered_json::array();
    for (const PriceLevelEntity& list : lists)
        listList.push_back(ordered_json{{"id", list.id()},
                                        {"name", list.name()},
                                        {"status", list.status()},
                                        {"pricingMode", list.pricingMode()},
                                        {"percentOff", list.percentOff()},
                                        {"rounding", list.rounding()},
                                        {"startsOn", catalog_optional_text(list.startsOn())},
                                        {"endsOn", catalog_optional_text(list.endsOn())},
                                        {"deletedAt", catalog_optional_text(list.deletedAt())}});
    ordered_json priceList = ordered_json::array();
    for (const ProductPriceEntity& price : prices)
        priceList.push_back(ordered_json{{"id", price.id()},
                                         {"priceLevelId", price.priceLevelId()},
                                         {"productId", price.productId()},
                                         {"productUnitId", catalog_optional_text(price.productUnitId())},
                                         {"unitPrice", price.unitPrice()},
                                         {"minQuantity", price.minQuantity()},
                                         {"effectiveFrom", catalog_optional_text(price.effectiveFrom())},
                                         {"effectiveTo", catalog_optional_text(price.effectiveTo())},
                                         {"deletedAt", catalog_optional_text(price.deletedAt())}});
    state->catalog = ordered_json{{"products", std::move(productList)},
                                  {"units", std::move(unitList)},
                                  {"lists", std::move(listList)},
                                  {"prices", std::move(priceList)}};
    return WholesaleCatalog(std::move(state));
}

const nlohmann::ordered_json& WholesaleCatalog::catalogMap() const { return state_->catalog; }

const std::string& WholesaleCatalog::json() const {
    std::call_once(state_->jsonOnce, [this] { state_->json = state_->catalog.dump(); });
    return state_->json;
}

std::string WholesaleCatalog::jsonFor(const std::vector<std::string>& productIds,
                                      const std::vector<std::string>& unitIds) const {
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const std::string& id : productIds)
        if (seen.insert(id).second) ids.push_back(id);
    if (ids.size() > kPartialCatalogProductLimit) return json();

    State& state = *state_;
    state.buildGroups();
    const ordered_json& catalog = state.catalog;
    const ordered_json& units = catalog.at("units");
    std::vector<std::size_t> gathered;
    std::set<std::size_t> taken;
    const auto gather = [&](const CatalogGroups& groups, const std::string& key) {
        const auto found = groups.find(key);
        if (found == groups.end()) return;
        for (std::size_t index : found->second)
            if (taken.insert(index).second) gathered.push_back(index);
    };
    for (const std::string& id : ids) gather(state.unitRows, id);
    for (const std::string& id : unitIds) gather(state.unitRowsById, id);

    const auto objects_of = [](const CatalogGroups& groups, const ordered_json& collection,
                               const std::vector<std::string>& keys) {
        ordered_json out = ordered_json::array();
        for (const std::string& key : keys) {
            const auto found = groups.find(key);
            if (found == groups.end()) continue;
            for (std::size_t index : found->second) out.push_back(collection[index]);
        }
        return out;
    };
    // Built afresh rather than copied: a copy of the whole map would cost more
    // than the pricing itself on a large catalogue.
    ordered_json unitObjects = ordered_json::array();
    for (std::size_t index : gathered) unitObjects.push_back(units[index]);
    const ordered_json request{{"products", objects_of(state.productRows, catalog.at("products"), ids)},
                               {"units", std::move(unitObjects)},
                               {"lists", catalog.at("lists")},
                               {"prices", objects_of(state.priceRows, catalog.at("prices"), ids)}};
    return request.dump();
}

std::vector<ProductUnitEntity> WholesaleCatalog::unitsOf(const std::string& productId) const {
    state_->buildUnitsByProduct();
    std::vector<ProductUnitEntity> out;
    const auto found = state_->unitsByProduct.find(productId);
    if (found == state_->unitsByProduct.end()) return out;
    for (std::size_t index : found->second) out.push_back(state_->keptUnits[index]);
    return out;
}

const ProductUnitEntity* WholesaleCatalog::unit(const std::optional<std::string>& unitId) const {
    if (!unitId || unitId->empty()) return nullptr;
    for (const ProductUnitEntity& unit : state_->keptUnits)
        if (unit.id() == *unitId) return &unit;
    return nullptr;
}

const ProductEntity* WholesaleCatalog::product(const std::string& productId) const {
    const auto found = state_->productById.find(productId);
    return found == state_->productById.end() ? nullptr : &state_->products[found->second];
}

double WholesaleCatalog::factorOf(const std::optional<std::string>& unitId) const {
    const ProductUnitEntity* found = unit(unitId);
    if (found == nullptr || !(found->factor() > 0)) return 1;
    return found->factor();
}

std::optional<BarcodeMatch> matchBarcode(const WholesaleCatalog& catalog, const std::string& code) {
    const ordered_json answer = ordered_json::parse(core::domain_wholesale_match_barcode(catalog.json(), code));
    if (!answer.is_object()) return std::nullopt;
    BarcodeMatch match{answer.at("productId").get<std::string>(), std::nullopt};
    const auto unitId = answer.find("productUnitId");
    if (unitId != answer.end() && !unitId->is_null()) match.productUnitId = unitId->get<std::string>();
    return match;
}

std::optional<std::string> orderPriceListId(const std::optional<std::string>& customerListId,
                                            const std::vector<PriceLevelEntity>& lists,
                                            const std::optional<std::string>& orderListId) {
    ordered_json listRows = ordered_json::array();
    for (const PriceLevelEntity& list : lists)
        listRows.push_back(ordered_json{
            {"id", list.id()}, {"status", list.status()}, {"deletedAt", catalog_optional_text(list.deletedAt())}});
    return core::domain_wholesale_order_list_id(orderListId, customerListId, listRows.dump());
}

}  // namespace orvik_domain::wholesale
