#include "features/shared/history_glance/history_views.hpp"

#include "orvik_ui/backoffice/detail_field.hpp"
#include "orvik_ui/backoffice/detail_section.hpp"
#include "orvik_ui/charts/bar_chart_card.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvik_app::shared {

namespace bo = orvik_ui::backoffice;

QWidget* historySectionView(const HistorySection& section, QWidget* parent) {
    std::vector<orvik_ui::charts::ChartBar> bars;
    for (const HistoryBar& b : section.bars) bars.push_back({b.label, b.value, b.valueText});
    auto* chart = new orvik_ui::charts::BarChartCard(section.chartTitle, bars, static_cast<int>(bars.size()) - 1);
    chart->setObjectName(section.chartKey);
    std::vector<QWidget*> rows{chart, new bo::OrvikDetailField(section.totalLabel, section.totalText)};
    if (section.lastLabel && section.lastText)
        rows.push_back(new bo::OrvikDetailField(*section.lastLabel, *section.lastText));
    bo::OrvikDetailFieldOptions owed;
    owed.tone = section.owedBad ? orvik_ui::charts::OrvikTone::bad : orvik_ui::charts::OrvikTone::plain;
    owed.strong = section.owedBad;
    rows.push_back(new bo::OrvikDetailField(section.owedLabel, section.owedText, owed));
    return new bo::OrvikDetailSection(section.title, rows, true, section.countText, parent);
}

QWidget* salesLinesSectionView(const SalesLinesSection& section, QWidget* parent) {
    std::vector<QWidget*> rows;
    for (const SalesLineRow& r : section.rows) {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 4, 0, 4);
        auto* tile = new QLabel(r.monogram, row);
        tile->setFixedSize(32, 32);
        tile->setAlignment(Qt::AlignCenter);
        tile->setAutoFillBackground(true);
        QPalette palette = tile->palette();
        palette.setColor(QPalette::Window, orvik_ui::foundation::orvikSecondaryFill(parent));
        tile->setPalette(palette);
        auto* words = new QVBoxLayout;
        words->addWidget(new QLabel(r.description, row));
        words->addWidget(new QLabel(r.detail, row));
        layout->addWidget(tile);
        layout->addLayout(words, 1);
        layout->addWidget(new QLabel(r.totalText, row));
        rows.push_back(row);
    }
    return new bo::OrvikDetailSection(section.title, rows, false, section.countText, parent);
}

}  // namespace orvik_app::shared
