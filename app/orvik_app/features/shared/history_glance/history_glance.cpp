#include "features/shared/history_glance/history_glance.hpp"

#include "orvik_bridge/api/domain/invoicing.hpp"
#include "orvik_bridge/api/domain/money.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_ui/table/table_dates.hpp"

#include <cmath>

namespace orvik_app::shared {

namespace ent = orvik_native::entities;

namespace {

std::optional<QDateTime> glanceParse(const std::string& text) {
    const QString t = QString::fromStdString(text).trimmed();
    QDateTime parsed = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        const QDate day = QDate::fromString(t, Qt::ISODate);
        if (!day.isValid()) return std::nullopt;
        parsed = QDateTime(day, QTime(0, 0));
    }
    return parsed;
}

// The order's date at the hour and minute of its creation, local time.
std::optional<QDateTime> glanceSalesOrderMoment(const ent::SalesOrderEntity& order) {
    const auto day = glanceParse(order.date());
    auto created = glanceParse(order.createdAt());
    if (created) created = created->toLocalTime();
    if (!day) return created;
    const QTime at = created ? QTime(created->time().hour(), created->time().minute()) : QTime(0, 0);
    return QDateTime(day->date(), at);
}

QString glanceMoney(double amount, const QString& currency) {
    return QString::fromStdString(orvik_bridge::api::domain::domain_format_money(amount, currency.toStdString()));
}

}  // namespace

HistoryGlance historyGlance(const std::vector<GlanceOrder>& orders, std::optional<double> balance,
                            const QDateTime& now) {
    HistoryGlance g;
    const QDate thisMonth(now.date().year(), now.date().month(), 1);
    for (int i = 0; i < 6; ++i) g.months[i] = thisMonth.addMonths(i - 5);
    const QDate& first = g.months[0];
    for (const GlanceOrder& o : orders) {
        ++g.count;
        g.total += o.value;
        g.owed += o.owed;
        if (!o.date) continue;
        if (!g.last || *o.date > *g.last) g.last = o.date;
        const QDate d = o.date->date();
        const int slot = (d.year() - first.year()) * 12 + d.month() - first.month();
        if (slot >= 0 && slot <= 5) g.bars[slot] += o.value;
    }
    if (balance) g.owed = *balance > 0 ? *balance : 0;  // NaN is not above 0
    return g;
}

double rememberedSalesOrderBalance(const ent::SalesOrderEntity& order) {
    return orvik_bridge::api::domain::domain_sales_order_balance(order.paid(), order.status(), order.total());
}

double purchaseOrderOwed(const ent::PurchaseOrderEntity& order, double returnCredit) {
    if (order.status() == "draft" || order.status() == "cancelled") return 0;
    const double credit = std::min(std::max(returnCredit, 0.0), order.total());
    const double owed = orvik_bridge::api::domain::domain_round_money(order.total() - order.paid() - credit, "nearest");
    return owed > 0 ? owed : 0;
}

HistoryGlance customerHistoryOf(const std::vector<ent::SalesOrderEntity>& orders, const QString& customerId,
                                std::optional<double> balance, const QDateTime& now) {
    const std::string id = customerId.toStdString();
    std::vector<GlanceOrder> taken;
    for (const auto& o : orders)
        if (o.customerId() == id && (!o.deletedAt() || o.deletedAt()->empty()))
            taken.push_back({o.total(), glanceSalesOrderMoment(o), rememberedSalesOrderBalance(o)});
    return historyGlance(taken, balance, now);
}

HistoryGlance supplierHistoryOf(const std::vector<ent::PurchaseOrderEntity>& orders, const QString& supplierId,
                                const std::map<QString, double>& returnCredits, const QDateTime& now) {
    const std::string id = supplierId.toStdString();
    std::vector<GlanceOrder> taken;
    for (const auto& o : orders) {
        if (o.supplierId() != id || (o.deletedAt() && !o.deletedAt()->empty())) continue;
        if (o.status() == "draft" || o.status() == "cancelled") continue;
        const auto credit = returnCredits.find(QString::fromStdString(o.id()));
        taken.push_back({o.total(), glanceParse(o.date()),
                         purchaseOrderOwed(o, credit == returnCredits.end() ? 0.0 : credit->second)});
    }
    return historyGlance(taken, std::nullopt, now);
}

QString historyMonthName(const orvik_ui::foundation::OrvikLocalizations& catalogue, int month) {
    return catalogue.kitMonthShort((month - 1) % 12 + 1);
}

std::optional<HistorySection> historySection(const orvik_ui::foundation::OrvikLocalizations& catalogue,
                                             const HistoryGlance& glance, const QString& currency, bool supplier,
                                             const QDateTime& now) {
    if (glance.count == 0) return std::nullopt;
    HistorySection s;
    s.title = supplier ? catalogue.historyThisSupplier() : catalogue.historyThisCustomer();
    s.countText = catalogue.historyOrderCount(glance.count);
    s.chartTitle = supplier ? catalogue.historyBoughtFromThemLast6Months() : catalogue.historyBoughtLast6Months();
    for (int i = 0; i < 6; ++i)
        s.bars.push_back({historyMonthName(catalogue, glance.months[i].month()), glance.bars[i],
                          QString::fromStdString(
                              orvik_bridge::api::domain::domain_compact_money(glance.bars[i], currency.toStdString())),
                          i == 5});
    s.totalLabel = supplier ? catalogue.historyBoughtFromThemInAll() : catalogue.historyBoughtInAll();
    s.totalText = glanceMoney(glance.total, currency);
    if (glance.last) {
        s.lastLabel = catalogue.historyLastOrder();
        s.lastText = orvik_ui::table::orvikTableWhen(catalogue.localeName, glance.last->toLocalTime(), now);
    }
    s.owedLabel = supplier ? catalogue.historyYouOweThemAllOrders() : catalogue.historyStillOwesAllOrders();
    s.owedText = glanceMoney(glance.owed, currency);
    s.owedBad = glance.owed > 0;
    return s;
}

}  // namespace orvik_app::shared
