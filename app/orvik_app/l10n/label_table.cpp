#include "l10n/label_table.hpp"

namespace orvik_app::l10n {

LabelTable::LabelTable(std::span<const LabelRow> rows) {
    swahili_.reserve(static_cast<qsizetype>(rows.size()));
    for (const LabelRow& row : rows) swahili_.insert(QString::fromUtf8(row.key), QString::fromUtf8(row.swahili));
}

const QString* LabelTable::find(const QString& key) const {
    const auto it = swahili_.constFind(key);
    return it == swahili_.cend() ? nullptr : &it.value();
}

}  // namespace orvik_app::l10n
