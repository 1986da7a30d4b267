#include "orvik_ui/table/table_controller.hpp"

namespace orvik_ui::table {

QString nameOf(OrvikTableDensity d) {
    return d == OrvikTableDensity::comfortable ? QStringLiteral("comfortable") : QStringLiteral("compact");
}

OrvikTableControllerBase::OrvikTableControllerBase(TableQuery start, QObject* parent)
    : QObject(parent), query_(tableQueryRef(std::move(start))), defaults_(query_) {}

void OrvikTableControllerBase::setQuery(TableQueryRef q) {
    if (!q || q == query_) return;
    query_ = std::move(q);
    notify();
}

void OrvikTableControllerBase::setDefaults(TableQueryRef q) {
    if (!q || q == defaults_) return;
    defaults_ = std::move(q);
    notify();
}

void OrvikTableControllerBase::setDensity(OrvikTableDensity d) {
    if (d == density_) return;
    density_ = d;
    notify();
}

void OrvikTableControllerBase::setColumns(std::set<QString> hidden, QStringList order) {
    hidden_ = std::move(hidden);
    order_ = std::move(order);
    notify();
}

void OrvikTableControllerBase::resetColumns() {
    hidden_.reset();
    order_.reset();
    notify();
}

}  // namespace orvik_ui::table
