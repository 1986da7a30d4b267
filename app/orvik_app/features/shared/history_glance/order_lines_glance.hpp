#pragma once
// The first lines of a sales order for the invoice quick look, fetched with a short time limit
// so the quick look never waits long for them.

#include "orvik_ui/foundation/localization.hpp"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace orvik_native::entities {
class SalesOrderLineEntity;
}

namespace orvik_app::shared {

inline constexpr std::chrono::milliseconds kQuickLookLinesLimit{2000};

// The lines the reader gives, or none after the limit or on any failure.
QCoro::Task<std::vector<orvik_native::entities::SalesOrderLineEntity>> quickLookOrderLines(
    std::function<QCoro::Task<std::vector<orvik_native::entities::SalesOrderLineEntity>>()> read,
    std::chrono::milliseconds limit = kQuickLookLinesLimit);

struct SalesLineRow {
    QString monogram;
    QString description;
    QString detail;     // "2 × 1,500.00": quantity and unit price without the currency
    QString totalText;  // the line total as money
};

struct SalesLinesSection {
    QString title;
    QString countText;               // counts every line
    std::vector<SalesLineRow> rows;  // the first five
};

// None for no lines.
std::optional<SalesLinesSection> salesLinesSection(
    const orvik_ui::foundation::OrvikLocalizations& catalogue,
    const std::vector<orvik_native::entities::SalesOrderLineEntity>& lines, const QString& currency);

}  // namespace orvik_app::shared
