#pragma once
// How a list row's party has dealt with the business: orders counted, what was bought in each of
// the last six months, the total, the last order and what is still owed; and the first lines of a
// sales order for the invoice quick look. Computed from lists already in memory.

#include "orvik_ui/foundation/localization.hpp"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace orvik_native::entities {
class SalesOrderEntity;
class PurchaseOrderEntity;
}  // namespace orvik_native::entities

namespace orvik_app::shared {

struct HistoryGlance {
    std::array<QDate, 6> months;  // first days of the last six months, oldest first
    std::array<double, 6> bars{};
    int count = 0;
    double total = 0;
    double owed = 0;
    std::optional<QDateTime> last;  // the latest order date
};

// One order as the glance reads it.
struct GlanceOrder {
    double value = 0;
    std::optional<QDateTime> date;
    double owed = 0;
};

// A given balance replaces the orders' owed sum (0 unless it is a number above 0).
HistoryGlance historyGlance(const std::vector<GlanceOrder>& orders, std::optional<double> balance,
                            const QDateTime& now);

// The customer's live orders in every status.
HistoryGlance customerHistoryOf(const std::vector<orvik_native::entities::SalesOrderEntity>& orders,
                                const QString& customerId, std::optional<double> balance,
                                const QDateTime& now = QDateTime::currentDateTime());
// The supplier's live orders that are neither drafts nor cancelled.
HistoryGlance supplierHistoryOf(const std::vector<orvik_native::entities::PurchaseOrderEntity>& orders,
                                const QString& supplierId, const std::map<QString, double>& returnCredits,
                                const QDateTime& now = QDateTime::currentDateTime());

// The core's open balance of a sales order.
double rememberedSalesOrderBalance(const orvik_native::entities::SalesOrderEntity& order);
// Still owed to the supplier: 0 for a draft or cancelled order, else total less paid less the
// return credit (at most the total), in cents, never below 0.
double purchaseOrderOwed(const orvik_native::entities::PurchaseOrderEntity& order, double returnCredit);

struct HistoryBar {
    QString label;  // the month's short name
    double value = 0;
    QString valueText;  // compact money
    bool highlighted = false;
};

// What the quick look's history section shows; none when the glance counts no order.
struct HistorySection {
    QString title, countText;
    QString chartKey = QStringLiteral("quickLook.history");
    QString chartTitle;
    std::vector<HistoryBar> bars;
    QString totalLabel, totalText;
    std::optional<QString> lastLabel, lastText;
    QString owedLabel, owedText;
    bool owedBad = false;  // bad tone and emphasis
};
std::optional<HistorySection> historySection(const orvik_ui::foundation::OrvikLocalizations& catalogue,
                                             const HistoryGlance& glance, const QString& currency,
                                             bool supplier = false,
                                             const QDateTime& now = QDateTime::currentDateTime());

// A month's short name: Jan..Dec, or Jan, Feb, Mac, Apr, Mei, Jun, Jul, Ago, Sep, Okt, Nov, Des.
QString historyMonthName(const orvik_ui::foundation::OrvikLocalizations& catalogue, int month);

}  // namespace orvik_app::shared
