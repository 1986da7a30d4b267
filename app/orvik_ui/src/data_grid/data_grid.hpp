#pragma once
// The small, self-contained cousin of the adaptive table: a fixed list of rows with the table's
// columns, sortable by a header, opening a row. No query, filters, paging or selection. A table
// from 600 pixels on, one record card per row below.

#include "data_grid/data_grid_view.hpp"
#include "orvik_ui/menu/context_menu.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/table/card_roles.hpp"
#include "orvik_ui/table/grid_engine.hpp"
#include "table/record_card.hpp"
#include "orvik_ui/table/table_icons.hpp"
#include "orvik_ui/table/table_query.hpp"

#include <memory>

namespace orvik_ui::data_grid {

template <class T>
struct OrvikDataGridConfig {
    std::shared_ptr<const std::vector<table::OrvikColumn<T>>> columns;
    table::TableRows<T> rows = table::tableRows<T>({});
    QWidget* empty = nullptr;              // shown instead of rows when there are none; the grid takes it over
    std::function<void(const T&)> onOpen;  // none: the grid offers no row actions
};

// The sort key of the column at a position.
inline QString orvikDataGridKey(int column) { return QStringLiteral("col_") + QString::number(column); }

template <class T>
class OrvikDataGrid : public OrvikDataGridView {
  public:
    explicit OrvikDataGrid(OrvikDataGridConfig<T> config, QWidget* parent = nullptr) : OrvikDataGridView(parent) {
        config_ = std::move(config);
        adopt();
        rebuild();
    }

    void setConfig(OrvikDataGridConfig<T> next) {
        // Column keys are positions: a different count would point elsewhere.
        if (next.columns->size() != config_.columns->size()) sort_.reset();
        config_ = std::move(next);
        adopt();
        rebuild();
    }

    const std::optional<table::TableSort>& sort() const { return sort_; }
    // The rows in the order shown.
    std::vector<const T*> sortedRows() const {
        const auto& rows = *config_.rows;
        std::vector<const T*> out;
        if (!sort_) {
            for (const T& r : rows) out.push_back(&r);
            return out;
        }
        table::TableSchema<T> schema;
        const auto columns = config_.columns;
        for (size_t i = 0; i < columns->size(); ++i)
            schema.sorts.emplace_back(orvikDataGridKey(static_cast<int>(i)), [columns, i](const T& row) {
                const auto& c = (*columns)[i];
                if (c.sortValue) {
                    table::TableValue v = c.sortValue(row);
                    if (!std::holds_alternative<std::monostate>(v)) return v;
                }
                // A plain text cell sorts by its text; anything else sorts as equal.
                return table::TableValue(c.cell ? c.cell(row) : QString());
            });
        table::TableQuery q;
        q.sort = sort_;
        q.pageSize = std::max<int>(1, rows.size());
        return table::runTableQuery(config_.rows, schema, q).matched;
    }
    // A tap on a header, as the header itself does it.
    void tapHeader(int column) {
        if (!(*config_.columns)[column].sortable) return;
        table::TableQuery q;
        q.sort = sort_;
        sort_ = q.cycleSort(orvikDataGridKey(column)).sort;
        rebuild();
    }

  protected:
    void rebuild() override {
        const auto& columns = *config_.columns;
        const auto sorted = sortedRows();
        if (width() < 600 && width() > 0) {
            showCards(cards(sorted), config_.empty);
            return;
        }
        QStringList labels;
        std::vector<double> widths;
        std::vector<bool> numeric;
        for (const auto& c : columns) {
            labels << c.label;
            widths.push_back(c.width);
            numeric.push_back(c.numeric);
        }
        if (config_.rows->empty()) {
            showTable(true, config_.empty, labels, widths, numeric);
            return;
        }
        table::OrvikGridConfig g;
        g.listStyle = false;  // the data grid's ruled rows
        for (size_t i = 0; i < columns.size(); ++i)
            g.columns.push_back(
                {columns[i].label, columns[i].width, columns[i].numeric,
                 columns[i].sortable ? std::optional<QString>(orvikDataGridKey(static_cast<int>(i))) : std::nullopt});
        const T* base = config_.rows->data();
        for (const T* r : sorted) g.entries.push_back(table::OrvikGridEntry{.row = static_cast<int>(r - base)});
        const auto rows = config_.rows;
        const auto cols = config_.columns;
        g.cellText = [rows, cols](int row, int column) {
            const auto& c = (*cols)[column];
            return c.cell ? c.cell((*rows)[row]) : QString();
        };
        g.rowHeight = 44;
        g.headerHeight = 44;
        g.sort = sort_;
        g.onHeaderTap = [this](const QString& key) { tapHeader(key.mid(4).toInt()); };
        g.heightFollowsRows = true;
        if (config_.onOpen) {
            g.primary = [this, rows](int row) { config_.onOpen((*rows)[row]); };
            g.rowMenu = [this, rows](int row) { return actions((*rows)[row]); };
            g.secondary = [this, rows](int row, QPoint global) {
                menu::showOrvikContextMenu(this, actions((*rows)[row]), window()->mapFromGlobal(global));
            };
        }
        engine()->setConfig(std::move(g));
        showTable(false, config_.empty, labels, widths, numeric);
    }

  private:
    void adopt() {
        if (config_.empty && !config_.empty->parent()) {
            config_.empty->setParent(this);
            config_.empty->hide();
        }
    }

    std::vector<menu::OrvikMenuItem> actions(const T& row) const {
        return {menu::OrvikMenuItem{.label = orvik_ui::foundation::l10n(this).kitOpen(),
                                    .action = [open = config_.onOpen, row] { open(row); },
                                    .icon = table::icons::open,
                                    .key = QStringLiteral("row.open")}};
    }

    std::vector<table::OrvikRecordCard*> cards(const std::vector<const T*>& sorted) {
        const auto roles = table::OrvikCardRoles::resolve(*config_.columns);
        std::vector<table::OrvikRecordCard*> out;
        const T* base = config_.rows->data();
        for (const T* r : sorted) {
            table::OrvikRecordCard::Actions a;
            if (config_.onOpen) {
                const T row = *r;
                a.onTap = [this, row] { config_.onOpen(row); };
                a.onActions = [this, row] {
                    // The row's actions open where the card's actions button sits.
                    QWidget* button = focusWidget() ? focusWidget() : this;
                    menu::showOrvikContextMenu(this, actions(row),
                                               button->mapTo(window(), QPoint(0, button->height())));
                };
            }
            out.push_back(new table::OrvikRecordCard(QStringLiteral("card.") + QString::number(r - base),
                                                     roles.face(*config_.columns, *r), a));
        }
        return out;
    }

    OrvikDataGridConfig<T> config_;
    std::optional<table::TableSort> sort_;
};

}  // namespace orvik_ui::data_grid
