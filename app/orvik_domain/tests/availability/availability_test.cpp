#include <gtest/gtest.h>

#include <QDateTime>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "availability/movement_record.hpp"
#include "orvik_bridge/api/domain/fulfilment.hpp"
#include "orvik_bridge/api/domain/stock.hpp"
#include "orvik_domain/availability/native_value.hpp"
#include "orvik_domain/availability/stock_availability.hpp"

namespace {

namespace core = orvik_bridge::api::domain;
using namespace orvik_domain::availability;

TEST(NativeJsValue, MapsByKindAlone) {
    struct Case {
        const char* name;
        QVariant value;
        core::DomainJsValue expected;
    };
    const std::vector<Case> cases = {
        {"integer", QVariant(3), core::DomainJsValue::of_number(3.0)},
        {"long long", QVariant(qlonglong(-7)), core::DomainJsValue::of_number(-7.0)},
        {"double", QVariant(2.5), core::DomainJsValue::of_number(2.5)},
        {"digits text", QVariant(QStringLiteral("12")), core::DomainJsValue::of_text("12")},
        {"text keeps blanks", QVariant(QStringLiteral(" 12 ")), core::DomainJsValue::of_text(" 12 ")},
        {"absent", QVariant(), core::DomainJsValue{}},
        {"boolean", QVariant(true), core::DomainJsValue{}},
        {"list", QVariant(QVariantList{1, 2}), core::DomainJsValue{}},
        {"map", QVariant(QVariantMap{{"a", 1}}), core::DomainJsValue{}},
        {"date", QVariant(QDateTime::currentDateTimeUtc()), core::DomainJsValue{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::DomainJsValue got = nativeJsValue(c.value);
        EXPECT_EQ(got, c.expected);
        if (got.kind == "null") {
            EXPECT_FALSE(got.number.has_value());
            EXPECT_FALSE(got.text.has_value());
        }
    }
    EXPECT_EQ(nativeJsValue(4.25), core::DomainJsValue::of_number(4.25));
}

TEST(StockAvailability, SplitsOnHandAsTheCoreDoes) {
    struct Case {
        double reserved;
        double onHand;
        double available;
        double shortBy;
    };
    const std::vector<Case> cases = {
        {5, 3, 0, 2}, {-4, 3, 3, 0}, {3, -2, 0, 3}, {0, -2, 0, 0}, {2, 10, 8, 0}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reserved " << c.reserved << " on hand " << c.onHand);
        const StockAvailability got = StockAvailability::of(c.reserved, c.onHand);
        EXPECT_EQ(got, (StockAvailability{c.available, c.shortBy}));
        const core::DomainStockAvailability direct = core::domain_stock_availability(c.onHand, c.reserved);
        EXPECT_EQ(got, (StockAvailability{direct.available, direct.short_}));
    }
}

struct ReservedFixture {
    std::vector<AvailabilityOrder> orders;
    std::vector<AvailabilityLine> lines;
    std::vector<FulfillmentStockMovement> movements;
};

ReservedFixture reservedFixture() {
    ReservedFixture f;
    f.orders = {
        {"o-open", "open", "SO-1", "Net 30"},
        {"o-picked", "open", "SO-2", "Net 30"},
        {"o-over", "open", "SO-3", ""},
        {"o-draft", "draft", "SO-4", ""},
        {"o-pos", "open", "pos-0001", ""},
        {"o-receipt", "open", "SO-6", "  pos receipt  "},
        {"o-credit", "open", "SO-7", "POS credit 14"},
        {"o-reversed", "open", "SO-8", ""},
    };
    f.lines = {
        {"o-open", "p1", 4},   {"o-open", "p1", 3},     {"o-open", "p2", 9}, {"o-picked", "p1", 2},
        {"o-over", "p1", 1},   {"o-draft", "p1", 5},    {"o-pos", "p1", 5},  {"o-receipt", "p1", 5},
        {"o-credit", "p1", 5}, {"o-reversed", "p1", 6},
    };
    f.movements = {
        {"loc", "p1", -1, "sale", "o-open", ""},
        {"loc", "p1", -2, "sale", "o-picked", ""},
        {"loc", "p1", -3, "sale", "o-over", ""},
        {"loc", "p1", -4, "sale", "o-reversed", "Reversed return of RET-1"},
        {"loc", "p1", 5, "sales_return", "o-open", ""},
    };
    return f;
}

TEST(ReservedQuantityByProduct, AnswersAsTheCore) {
    const ReservedFixture f = reservedFixture();
    for (const std::string productId : {"p1", "p2", "missing"}) {
        SCOPED_TRACE(productId);
        const std::vector<ReservedOrderProduct> got =
            reservedQuantityByProduct(f.lines, f.orders, productId, f.movements);
        std::vector<core::DomainAvailabilityOrder> orders;
        for (const auto& o : f.orders) orders.push_back({o.id, o.status, o.number, o.terms});
        std::vector<core::DomainAvailabilityLine> lines;
        for (const auto& l : f.lines)
            lines.push_back({l.orderId, l.productId, core::DomainJsValue::of_number(l.quantity)});
        const auto direct =
            core::domain_reserved_quantity_by_product(productId, orders, lines, toDomainMovements(f.movements));
        ASSERT_EQ(got.size(), direct.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], (ReservedOrderProduct{direct[i].order_id, direct[i].product_id, direct[i].quantity}));
    }
}

TEST(ReservedQuantityByProduct, KeepsOnlyOpenOrdersThatStillHoldStock) {
    const ReservedFixture f = reservedFixture();
    const std::vector<ReservedOrderProduct> got = reservedQuantityByProduct(f.lines, f.orders, "p1", f.movements);
    // Two lines of o-open add up, less one picked; the reversal of a return is
    // not a pick; picked, over-picked, draft and till sales are absent.
    const std::vector<ReservedOrderProduct> expected = {{"o-open", "p1", 6}, {"o-reversed", "p1", 6}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(got.front().toJson(), (nlohmann::json{{"orderId", "o-open"}, {"productId", "p1"}, {"reserved", 6.0}}));
    EXPECT_TRUE(reservedQuantityByProduct({}, f.orders, "p1", f.movements).empty());
}

}  // namespace
