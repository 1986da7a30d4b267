// The table view scrolling one page of a 50,000-row model, painted offscreen: time per frame.

#include "orvik_ui/table/grid_engine.hpp"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

using namespace orvik_ui::table;

namespace {

void BM_GridScrollOnePage(benchmark::State& state) {
    OrvikGridEngine grid;
    grid.setAttribute(Qt::WA_DontShowOnScreen);
    OrvikGridConfig c;
    c.columns = {{"Name", 320, false, QString("name")},
                 {"Status", 140, false, {}},
                 {"Amount", 140, true, {}},
                 {"When", 200, false, {}}};
    c.entries.resize(50000);
    for (int i = 0; i < 50000; ++i) c.entries[i].row = i;
    c.cellText = [](int row, int column) {
        switch (column) {
            case 0:
                return QStringLiteral("Customer %1").arg(row);
            case 1:
                return row % 3 ? QStringLiteral("active") : QStringLiteral("inactive");
            case 2:
                return QString::number(row * 37 % 100000 / 100.0, 'f', 2);
            default:
                return QStringLiteral("12 Mar 2026 · 09:30");
        }
    };
    c.selectable = true;
    c.isSelected = [](int row) { return row % 11 == 0; };
    c.rowHeight = 52;
    grid.setConfig(c);
    grid.resize(1200, 800);
    grid.show();
    QApplication::processEvents();
    QImage frame(grid.size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = grid.view()->verticalScrollBar();
    const int page = grid.view()->viewport()->height();
    for (auto _ : state) {
        bar->setValue(bar->value() + page >= bar->maximum() ? 0 : bar->value() + page);
        QPainter p(&frame);
        grid.render(&p);
    }
    state.counters["rows"] = 50000;
}
BENCHMARK(BM_GridScrollOnePage)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
