// Switching the App's language on a screen of 200 texts: the scope tells every view, each
// bound label takes its text from the new catalogue, and the screen is painted again.
// The baseline sets the same 200 texts directly and paints.

#include "orvik_ui/l10n/localization_scope.hpp"
#include "orvik_ui/l10n/orvik_localizations.hpp"

#include <benchmark/benchmark.h>

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <vector>

using orvik_ui::l10n::OrvikLocalizations;

namespace {

constexpr int kLanguageBenchTexts = 200;

// The text of label `i`: a mix of fixed texts, counts and plural forms.
QString language_bench_text(const OrvikLocalizations& t, int i) {
    switch (i % 5) {
        case 0:
            return t.recordPayment();
        case 1:
            return t.sellDocLines(i);
        case 2:
            return t.customersMatch(i, 1000);
        case 3:
            return t.stkBinsSummary(i % 3, i, QStringLiteral("TSh 1,000"));
        default:
            return t.failureCustomerisrequired();
    }
}

// 200 labels in a grid of 4 columns.
QWidget* language_bench_screen(std::vector<QLabel*>& labels) {
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    for (int i = 0; i < kLanguageBenchTexts; ++i) {
        auto* label = new QLabel(content);
        grid->addWidget(label, i / 4, i % 4);
        labels.push_back(label);
    }
    return content;
}

void BM_LanguageSwitch200Texts(benchmark::State& state) {
    std::vector<QLabel*> labels;
    QWidget* content = language_bench_screen(labels);
    orvik_ui::l10n::OrvikLocalizationScope scope(orvik_ui::l10n::OrvikLocalizationsEn(), content);
    for (int i = 0; i < kLanguageBenchTexts; ++i) {
        QLabel* label = labels[static_cast<std::size_t>(i)];
        orvik_ui::l10n::bindOrvikTexts(
            label, [label, i](const OrvikLocalizations& t) { label->setText(language_bench_text(t, i)); });
    }
    scope.resize(1200, 1800);
    QImage frame(scope.size(), QImage::Format_ARGB32_Premultiplied);
    bool swahili = false;
    for (auto _ : state) {
        swahili = !swahili;
        scope.setCatalogue(OrvikLocalizations(swahili ? "sw" : "en"));
        QPainter p(&frame);
        scope.render(&p);
    }
    if (labels.back()->text() != language_bench_text(scope.catalogue(), kLanguageBenchTexts - 1))
        state.SkipWithError("a label kept the old language");
    state.counters["texts"] = kLanguageBenchTexts;
}
BENCHMARK(BM_LanguageSwitch200Texts)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_Set200TextsDirectly(benchmark::State& state) {
    std::vector<QLabel*> labels;
    QWidget host;
    QWidget* content = language_bench_screen(labels);
    content->setParent(&host);
    content->resize(1200, 1800);
    host.resize(1200, 1800);
    // The texts are formed once up front: only setting and painting are timed.
    std::vector<QString> english, swahili;
    for (int i = 0; i < kLanguageBenchTexts; ++i) {
        english.push_back(language_bench_text(orvik_ui::l10n::OrvikLocalizationsEn(), i));
        swahili.push_back(language_bench_text(orvik_ui::l10n::OrvikLocalizationsSw(), i));
    }
    QImage frame(host.size(), QImage::Format_ARGB32_Premultiplied);
    bool sw = false;
    for (auto _ : state) {
        sw = !sw;
        const std::vector<QString>& texts = sw ? swahili : english;
        for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->setText(texts[i]);
        QPainter p(&frame);
        host.render(&p);
    }
    state.counters["texts"] = kLanguageBenchTexts;
}
BENCHMARK(BM_Set200TextsDirectly)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
