#include "list_query/definition.hpp"

#include <array>

#include "orvik_core/sales/sales_order_status.hpp"
#include "orvik_store/list_query/sales_order_search.hpp"

namespace orvik_store::list_query {

namespace {

template <typename T>
const T* find_named(std::span<const T> items, std::string_view name) {
    for (const T& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

// ---- "sales_orders" -------------------------------------------------------

constexpr std::string_view kBalance = R"(orvik_so_balance(t."paid", t."status", t."total"))";
constexpr std::string_view kRefunded = "IFNULL(r.refunded, 0)";
// Paid and total net of refunds, never below 0.
constexpr std::string_view kNetPaid = R"(MAX(0, MIN(t."paid", t."paid" - IFNULL(r.refunded, 0))))";
constexpr std::string_view kNetTotal = R"(MAX(0, MIN(t."total", t."total" - IFNULL(r.refunded, 0))))";

// Payment state: none, refunded, partRefunded, paid, part or unpaid.
constexpr std::string_view kPayment =
    R"(CASE WHEN t."status" = 'cancelled' AND t."paid" <= 0 THEN 'none' WHEN IFNULL(r.refunded, 0) > 0 THEN CASE WHEN IFNULL(r.refunded, 0) >= t."total" THEN 'refunded' ELSE 'partRefunded' END WHEN orvik_so_balance(t."paid", t."status", t."total") <= 0 THEN 'paid' WHEN t."paid" > 0 THEN 'part' ELSE 'unpaid' END)";

constexpr std::string_view kChannel =
    R"(CASE WHEN orvik_is_pos_sale(t."number", t."terms") THEN 'till' ELSE 'office' END)";

constexpr std::string_view kMoment = R"(t."date" || 'T' || IFNULL(strftime('%H:%M', t."created_at", {off}), '00:00'))";

constexpr std::string_view kTimeOfDay =
    R"(IFNULL(CAST(strftime('%H', t."created_at", {off}) AS INTEGER) * 60 + CAST(strftime('%M', t."created_at", {off}) AS INTEGER), 0))";

constexpr std::array<std::string_view, 2> kSalesOrderTables{"sales_orders", "customer_payments"};

constexpr std::array<std::string_view, 2> kKeysAt{R"(t."date")", R"(t."created_at")"};
constexpr std::array<std::string_view, 2> kKeysNumber{R"(lower(t."number"))", R"(t."number")"};
constexpr std::array<std::string_view, 2> kKeysCustomer{R"(lower(t."customer"))", R"(t."customer")"};
constexpr std::array<std::string_view, 2> kKeysRep{R"(lower(t."sales_rep"))", R"(t."sales_rep")"};
constexpr std::array<std::string_view, 2> kKeysStatus{R"(lower(t."status"))", R"(t."status")"};
constexpr std::array<std::string_view, 1> kKeysPayment{kPayment};
constexpr std::array<std::string_view, 1> kKeysPaid{kNetPaid};
constexpr std::array<std::string_view, 1> kKeysBalance{kBalance};
constexpr std::array<std::string_view, 1> kKeysTotal{kNetTotal};

constexpr std::array<SortDef, 9> kSalesOrderSorts{{
    {"at", kKeysAt},
    {"number", kKeysNumber},
    {"customer", kKeysCustomer},
    {"rep", kKeysRep},
    {"status", kKeysStatus},
    {"payment", kKeysPayment},
    {"paid", kKeysPaid},
    {"balance", kKeysBalance},
    {"total", kKeysTotal},
}};

// Completed orders are listed as fulfilled.
constexpr std::array<ChoiceMerge, 1> kStatusMerges{{{"complete", "fulfilled"}}};

constexpr std::array<FilterDef, 8> kSalesOrderFilters{{
    {FilterKind::Choice,
     {},
     "status",
     R"(CASE WHEN t."status" IN ('fulfilled', 'complete') THEN 'fulfilled' ELSE t."status" END)",
     R"(t."status")",
     kStatusMerges},
    {FilterKind::Choice, {}, "payment", kPayment},
    {FilterKind::Choice, {}, "rep", R"(t."sales_rep")"},
    {FilterKind::Choice, {}, "channel", kChannel},
    {FilterKind::Text, {}, "customer", R"(t."customer")"},
    {FilterKind::Number, {}, "amount", R"(t."total")"},
    {FilterKind::Moment, R"(t."date")", "at", kMoment},
    {FilterKind::TimeOfDay, {}, "time", kTimeOfDay},
}};

// Fixed SQL text assembled at compile time, so a view built from a shared
// constant stays a constant string.
template <std::size_t N>
struct SqlText {
    char text[N]{};
    std::size_t size = 0;
    constexpr void append(std::string_view part) {
        for (char c : part) text[size++] = c;
    }
    constexpr std::string_view view() const { return {text, size}; }
};

// Unpaid: owing something and not in a status that counts for nothing.
constexpr auto kUnpaid = [] {
    SqlText<128> sql;
    sql.append(R"(t."paid" < t."total" AND t."status" NOT IN ()");
    for (std::size_t i = 0; i < orvik_core::sales::kDeadSalesOrderStatuses.size(); ++i) {
        if (i > 0) sql.append(", ");
        sql.append("'");
        sql.append(orvik_core::sales::kDeadSalesOrderStatuses[i]);
        sql.append("'");
    }
    sql.append(")");
    return sql;
}();

constexpr std::array<ViewDef, 5> kSalesOrderViews{{
    {"unfulfilled", R"(t."status" = 'open')"},
    {"uninvoiced",
     R"(t."status" = 'open' AND t."invoiced" = 0 AND NOT orvik_is_pos_receipt(t."number", t."terms") AND t."total" > 0 AND t."invoiced" < t."total")"},
    {"unpaid", kUnpaid.view()},
    {"backorders",
     R"({p:backorders} <> '' AND t."id" IN (SELECT value FROM json_each(CASE WHEN {p:backorders} <> '' THEN {p:backorders} ELSE '[]' END)))"},
    {"mine", R"({p:me} <> '' AND t."sales_rep_id" = {p:me})"},
}};

constexpr std::array<TotalDef, 3> kSalesOrderTotals{{
    {"total", kNetTotal, R"(MAX(0, t."total"))"},
    {"paid", kNetPaid, R"(MAX(0, t."paid"))"},
    {"balance", kBalance, kBalance},
}};

constexpr std::array<GroupingDef, 3> kSalesOrderGroupings{{
    {"day", R"(t."date")", std::string_view("at")},
    {"customer", R"(t."customer")", std::nullopt},
    {"rep", R"(t."sales_rep")", std::nullopt},
}};

constexpr std::array<FactDef, 4> kSalesOrderFacts{{
    {"refunded", kRefunded},
    {"balance", kBalance},
    {"payment", kPayment},
    {"channel", kChannel},
}};

constexpr std::array<OptionDef, 1> kSalesOrderOptions{{{"rep", R"(t."sales_rep")"}}};

// Refunded amount per order: the negated sum of its live negative payments.
constexpr std::string_view kRefundsHead =
    R"((SELECT p."sales_order_id" AS so_id, -SUM(p."amount") AS refunded FROM "customer_payments" p WHERE p."company_id" = {company} AND p."amount" < 0 AND p."deleted_at" IS NULL AND p."sales_order_id" IS NOT NULL AND IFNULL(p."lifecycle_status", '') <> 'voided')";
constexpr std::string_view kRefundsTail = R"( GROUP BY p."sales_order_id") r ON r.so_id = t."id")";

constexpr auto kRefundsJoin = [] {
    SqlText<kRefundsHead.size() + kRefundsTail.size()> sql;
    sql.append(kRefundsHead);
    sql.append(kRefundsTail);
    return sql;
}();

// The same sums for the page's orders only, so a page costs what its rows do,
// not what the shop's whole payment history does.
constexpr std::string_view kOnPage = R"( AND p."sales_order_id" IN (SELECT lq_id FROM lq_page))";
constexpr auto kPageRefundsJoin = [] {
    SqlText<kRefundsHead.size() + kOnPage.size() + kRefundsTail.size()> sql;
    sql.append(kRefundsHead);
    sql.append(kOnPage);
    sql.append(kRefundsTail);
    return sql;
}();

const ListDefinition kSalesOrders{
    "sales_orders",
    "sales_orders",
    kSalesOrderTables,
    kSalesOrderSorts,
    R"(t."id")",
    "t.rowid",
    kSalesOrderFilters,
    kSalesOrderViews,
    R"(t."number" || ' ' || t."customer" || ' ' || t."status" || ' ' || t."customer_reference" || ' ' || t."sales_rep")",
    kSalesOrderTotals,
    kSalesOrderGroupings,
    kSalesOrderFacts,
    kSalesOrderOptions,
    kRefundsJoin.view(),
    std::string_view("r.refunded"),
    kPageRefundsJoin.view(),
};

constexpr SearchIndexDef kSalesOrderSearch{kSalesOrderSearchTable, "at"};

// ---- "order_payments" -----------------------------------------------------

constexpr std::array<std::string_view, 1> kPaymentTables{"customer_payments"};
constexpr std::array<SortDef, 1> kPaymentSorts{{{"at", kKeysAt}}};
constexpr std::array<ViewDef, 1> kPaymentViews{{
    {"of_documents",
     R"(t."sales_order_id" IN (SELECT value FROM json_each({p:documents})) OR t."invoice_id" IN (SELECT value FROM json_each({p:documents})) OR (IFNULL(t."allocations_json", '') <> '' AND EXISTS (SELECT 1 FROM json_each({p:documents}) d WHERE instr(t."allocations_json", d.value) > 0)))"},
}};

const ListDefinition kOrderPayments{
    "order_payments",
    "customer_payments",
    kPaymentTables,
    kPaymentSorts,
    R"(t."id")",
    "t.rowid",
    {},
    kPaymentViews,
    R"(t."number")",
    {},
    {},
    {},
    {},
    std::nullopt,
    std::nullopt,
    std::nullopt,
};

}  // namespace

const FilterDef* ListDefinition::filter(std::string_view wanted) const { return find_named(filters, wanted); }
const SortDef* ListDefinition::sort(std::string_view wanted) const { return find_named(sorts, wanted); }
const ViewDef* ListDefinition::view(std::string_view wanted) const { return find_named(views, wanted); }
const GroupingDef* ListDefinition::grouping(std::string_view wanted) const { return find_named(groupings, wanted); }
const OptionDef* ListDefinition::option(std::string_view wanted) const { return find_named(options, wanted); }

const SearchIndexDef* search_index(const ListDefinition& definition) {
    return &definition == &kSalesOrders ? &kSalesOrderSearch : nullptr;
}

const ListDefinition* definition(std::string_view name) {
    if (name == kSalesOrders.name) return &kSalesOrders;
    if (name == kOrderPayments.name) return &kOrderPayments;
    return nullptr;
}

}  // namespace orvik_store::list_query
