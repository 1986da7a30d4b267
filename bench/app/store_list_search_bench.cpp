// The sales order list over 100,000 orders in a memory workspace: from a search keystroke to the
// first page painted, split into the 200 ms pause and what follows it, beside the store's own
// list query for the same page and summary in the same run. Run: orvik_app_bench.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <map>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "features/shared/sell_list_parts/sell_list_words.hpp"
#include "features/shared/store_table_source.hpp"
#include "orvik_bridge/api/lists/lists.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_ui/menu/context_menu.hpp"  // the table header uses both without including them
#include "orvik_ui/kit/kit_text_field.hpp"
#include "orvik_ui/table/orvik_table.hpp"

namespace {

using orvik_native::entities::SalesOrderEntity;
using orvik_native::workspace::NativeWorkspace;
using namespace orvik_ui::table;

constexpr int kOrders = 100000;
constexpr const char* kCompany = "co-list";

std::shared_ptr<NativeWorkspace> filledWorkspace() {
    static std::shared_ptr<NativeWorkspace> workspace = [] {
        const auto handle = orvik_bridge::api::workspace::open_memory_workspace_store(kCompany);
        orvik_bridge::registry::with_store(handle, [](orvik_store::store::Store& store) {
            store.transaction([](orvik_store::store::Store& s) {
                const char* statuses[] = {"open", "complete", "fulfilled", "draft", "cancelled", "open"};
                auto insert = s.connection().prepare(
                    "INSERT INTO sales_orders (id, company_id, created_at, updated_at, version, number, date, "
                    "customer_id, customer, status, sales_rep, sales_rep_id, remarks, terms, customer_reference, "
                    "subtotal, tax, freight, total, invoiced, paid) VALUES (?1, ?2, ?3, ?3, 1, ?4, ?5, ?6, ?7, ?8, "
                    "?9, ?10, '', 'Net 30', ?11, ?12, 0, 0, ?12, 0, ?13)");
                char buffer[64];
                for (int n = 0; n < kOrders; ++n) {
                    const int day = n / 140;
                    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", 2024 + day / 336, day / 28 % 12 + 1,
                                  day % 28 + 1);
                    const std::string date = buffer;
                    const int minute = 7 * 60 + (n % 140) * 5;
                    std::snprintf(buffer, sizeof buffer, "T%02d:%02d:00.000Z", minute / 60, minute % 60);
                    const std::string created = date + buffer;
                    std::snprintf(buffer, sizeof buffer, "SO-%06d", n);
                    const std::string number = buffer;
                    const double total = static_cast<double>(n % 1000) + 0.5;
                    insert.reset();
                    insert.bind(1, "so-" + std::to_string(n)).bind(2, kCompany).bind(3, created).bind(4, number);
                    insert.bind(5, date).bind(6, "cust-" + std::to_string(n % 500));
                    insert.bind(7, "Customer " + std::to_string(n % 500)).bind(8, statuses[n % 6]);
                    insert.bind(9, "Rep " + std::to_string(n % 7)).bind(10, "rep-" + std::to_string(n % 7));
                    insert.bind(11, "REF" + std::to_string(n)).bind(12, total).bind(13, n % 3 == 0 ? total : 0.0);
                    insert.execute();
                }
                s.note_change("sales_orders");
            });
        });
        return NativeWorkspace::attach(handle, kCompany);
    }();
    return workspace;
}

// The list's source, noting when the table asks for a page: the end of the search pause.
class TimedSource : public orvik_app::shared::StoreTableSource<SalesOrderEntity> {
  public:
    using StoreTableSource::load;
    using StoreTableSource::StoreTableSource;
    void load(const TablePageRequest& request, std::function<void(TableAnswer<TablePage>)> done) override {
        asked.restart();
        StoreTableSource::load(request, std::move(done));
    }
    QElapsedTimer asked;
};

struct Screen {
    QWidget window;
    TimedSource* source;
    OrvikTableController<SalesOrderEntity>* controller;
    OrvikTable<SalesOrderEntity>* table;

    Screen() {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        source = new TimedSource(
            filledWorkspace(), "sales_orders", orvik_native::entities::salesOrderEntityCodec(),
            [](const SalesOrderEntity& o) { return QString::fromStdString(o.id()); },
            QJsonObject{{"me", ""}, {"backorders", ""}}, {"sales_orders", "customer_payments"}, &window);
        TableQuery start;
        start.sort = TableSort{"at", TableSortDirection::descending};
        controller = new OrvikTableController<SalesOrderEntity>(start, &window);
        OrvikTableConfig<SalesOrderEntity> config;
        config.source = source;
        const auto text = [](const std::string& s) { return QString::fromStdString(s); };
        std::vector<OrvikColumn<SalesOrderEntity>> cols;
        cols.push_back({.label = "Order", .cell = [text](const SalesOrderEntity& o) { return text(o.number()); }});
        cols.push_back({.label = "Date", .cell = [text](const SalesOrderEntity& o) { return text(o.date()); }});
        cols.push_back({.label = "Customer",
                        .cell = [text](const SalesOrderEntity& o) { return text(o.customer()); },
                        .flex = true});
        cols.push_back({.label = "Status", .cell = [text](const SalesOrderEntity& o) { return text(o.status()); }});
        cols.push_back({.label = "Total",
                        .cell = [](const SalesOrderEntity& o) { return QString::number(o.total(), 'f', 2); },
                        .numeric = true});
        config.columns = std::make_shared<const std::vector<OrvikColumn<SalesOrderEntity>>>(std::move(cols));
        config.schema = std::make_shared<TableSchema<SalesOrderEntity>>();
        config.controller = controller;
        config.labels = orvik_app::shared::sellTableLabels(
            &window, [](int m, int n) { return QString("%1 of %2 orders match").arg(m).arg(n); }, "Search orders",
            [](int n) { return QString("Show %1 orders").arg(n); },
            [](int n) { return QString("all %1 matching orders").arg(n); }, {});
        table = new OrvikTable<SalesOrderEntity>(config, &window);
        window.resize(1200, 760);
        table->setGeometry(0, 0, 1200, 760);
        window.show();
        waitFor([&] { return shows(QString()); });
    }

    // The shown page and summary belong to this search.
    bool shows(const QString& search) const {
        const auto& r = table->lastResult();
        if (!r || r->pageRows.empty()) return false;
        if (search.isEmpty()) return r->matchingCount() == kOrders;
        const std::string needle = search.toLower().toStdString();
        for (const SalesOrderEntity* o : r->pageRows) {
            std::string hay = o->customer();
            for (auto& c : hay) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (hay.find(needle) == std::string::npos) return false;
        }
        return r->matchingCount() == expectedMatches(needle);
    }

    // Orders whose customer holds the text (no other searched field holds "customer").
    static int expectedMatches(const std::string& needle) {
        static std::map<std::string, int> known;
        auto [it, fresh] = known.try_emplace(needle, 0);
        if (fresh)
            for (int n = 0; n < kOrders; ++n)
                it->second += ("customer " + std::to_string(n % 500)).find(needle) != std::string::npos;
        return it->second;
    }

    template <class F>
    static bool waitFor(F condition) {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > 20000) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        return true;
    }
};

Screen& screen() {
    static Screen* s = new Screen;  // lives until the process ends
    return *s;
}

// One keystroke that completes a search text; the next iteration types another digit.
void BM_SearchKeystrokeToPaintedPage(benchmark::State& state) {
    Screen& s = screen();
    auto* input = s.window.findChild<QLineEdit*>("table.search.input");
    if (!input) {
        state.SkipWithError("no search field");
        return;
    }
    input->setText("customer 4");
    Screen::waitFor([&] { return s.shows("customer 4"); });
    int digit = 0;
    double pauseMs = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("customer 4%1").arg(digit++ % 10);
        QElapsedTimer key;
        key.start();
        input->setText(text);  // the keystroke
        if (!Screen::waitFor([&] { return s.shows(text); })) {
            state.SkipWithError("the page did not arrive");
            return;
        }
        s.window.repaint();  // painted
        const double afterPause = static_cast<double>(s.source->asked.nsecsElapsed()) / 1e9;
        pauseMs += static_cast<double>(key.nsecsElapsed()) / 1e6 - afterPause * 1e3;
        state.SetIterationTime(afterPause);
        input->setText("customer 4");  // back to the shorter text, not timed
        Screen::waitFor([&] { return s.shows("customer 4"); });
    }
    state.counters["pause_ms"] = pauseMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SearchKeystrokeToPaintedPage)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3);

// The store's own answer for the same page and summary, on the calling thread.
void BM_RawListQueryPageAndSummary(benchmark::State& state) {
    const auto handle = filledWorkspace()->handle();
    int digit = 0;
    for (auto _ : state) {
        nlohmann::json request = {{"list", "sales_orders"},
                                  {"params", {{"me", ""}, {"backorders", ""}}},
                                  {"search", "customer 4" + std::to_string(digit++ % 10)},
                                  {"filters", nlohmann::json::object()},
                                  {"sort", {{"field", "at"}, {"direction", "desc"}}},
                                  {"page", {{"size", 25}, {"offset", 0}}},
                                  {"want", {{"rows", true}, {"groups", false}}}};
        benchmark::DoNotOptimize(orvik_bridge::api::lists::query_list(handle, request.dump()));
        request.erase("page");
        request["want"] = {{"total", true}, {"totals", true}, {"view_counts", true}};
        benchmark::DoNotOptimize(orvik_bridge::api::lists::query_list(handle, request.dump()));
    }
}
BENCHMARK(BM_RawListQueryPageAndSummary)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
