#include "features/shared/history_glance/order_lines_glance.hpp"

#include "features/shared/formatting.hpp"

#include "orvik_bridge/api/domain/money.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/completion.hpp"

#include <QTimer>

#include <memory>

namespace orvik_app::shared {

namespace ent = orvik_native::entities;

// Named, not anonymous: a coroutine frame holds it.
namespace order_lines_detail {

struct LinesWait {
    bool done = false;
    std::vector<ent::SalesOrderLineEntity> lines;
    orvik_native::workspace::Completion finished;
};

QCoro::Task<void> linesRead(std::function<QCoro::Task<std::vector<ent::SalesOrderLineEntity>>()> read,
                            std::shared_ptr<LinesWait> wait) {
    std::vector<ent::SalesOrderLineEntity> lines;
    try {
        auto reading = read();
        lines = co_await reading;
    } catch (...) {
        lines.clear();  // the quick look opens without them
    }
    if (wait->done) co_return;
    wait->done = true;
    wait->lines = std::move(lines);
    wait->finished.complete();
}

QString linesMoney(double amount, const QString& currency) {
    return QString::fromStdString(orvik_bridge::api::domain::domain_format_money(amount, currency.toStdString()));
}

// The money text without its leading currency code or symbol.
QString linesBareMoney(double amount, const QString& currency) {
    const QString text = linesMoney(amount, currency);
    int i = 0;
    while (i < text.size() && !text.at(i).isDigit() && text.at(i) != QLatin1Char('-')) ++i;
    return text.mid(i);
}

}  // namespace order_lines_detail

using namespace order_lines_detail;

QCoro::Task<std::vector<ent::SalesOrderLineEntity>> quickLookOrderLines(
    std::function<QCoro::Task<std::vector<ent::SalesOrderLineEntity>>()> read, std::chrono::milliseconds limit) {
    auto wait = std::make_shared<LinesWait>();
    QTimer::singleShot(limit, [wait] {
        if (wait->done) return;
        wait->done = true;
        wait->finished.complete();
    });
    linesRead(std::move(read), wait);
    co_await wait->finished;
    co_return wait->lines;
}

std::optional<SalesLinesSection> salesLinesSection(const orvik_ui::foundation::OrvikLocalizations& catalogue,
                                                   const std::vector<ent::SalesOrderLineEntity>& lines,
                                                   const QString& currency) {
    if (lines.empty()) return std::nullopt;
    const int n = static_cast<int>(lines.size());
    SalesLinesSection s;
    s.title = catalogue.items();
    s.countText = catalogue.sellDocLines(n);
    for (int i = 0; i < n && i < 5; ++i) {
        const auto& line = lines[i];
        const QString description = QString::fromStdString(line.description());
        s.rows.push_back(
            {monogramOf(description), description,
             formatQuantity(line.quantity()) + QStringLiteral(" × ") + linesBareMoney(line.unitPrice(), currency),
             linesMoney(line.lineTotal(), currency)});
    }
    return s;
}

}  // namespace orvik_app::shared
