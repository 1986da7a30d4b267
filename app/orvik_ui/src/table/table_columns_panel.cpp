#include "orvik_ui/table/table_columns_panel.hpp"

#include "form_overlay/modal_controller.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/table/table_controls.hpp"
#include "orvik_ui/table/table_icons.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik_ui::table {

OrvikTableColumnsPanel::OrvikTableColumnsPanel(std::vector<OrvikColumnChoice> columns, std::set<QString> hidden,
                                               Texts texts, std::function<void(std::optional<OrvikColumnsPick>)> close,
                                               QWidget* parent)
    : QWidget(parent),
      columns_(std::move(columns)),
      hidden_(std::move(hidden)),
      texts_(std::move(texts)),
      close_(std::move(close)) {
    setObjectName("table.columns.panel");
    for (const auto& c : columns_) order_ << c.key;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 16);
    auto* title = new QLabel(texts_.title, this);
    title->setFont(foundation::orvikType(this).px(17).withWeight(600).font());
    outer->addWidget(title);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(6);
    outer->addLayout(rows_);
    outer->addStretch(1);
    auto* footer = new QHBoxLayout;
    auto* reset = new controls::OrvikButton(
        texts_.reset,
        [this] {
            if (close_) close_(OrvikColumnsPick{true, {}, {}});
        },
        {.variant = kit::KitButtonVariant::ghost}, this);
    reset->setObjectName("table.columns.reset");
    auto* apply = new controls::OrvikButton(
        texts_.apply,
        [this] {
            if (close_) close_(OrvikColumnsPick{false, hidden_, order_});
        },
        {}, this);
    apply->setObjectName("table.columns.apply");
    footer->addWidget(reset);
    footer->addStretch(1);
    footer->addWidget(apply);
    outer->addLayout(footer);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, foundation::compact(this).ink);
    setPalette(pal);
    rebuildRows();
}

void OrvikTableColumnsPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), foundation::compact(this).surface);
}

void OrvikTableColumnsPanel::move(const QString& key, int by) {
    const int at = order_.indexOf(key);
    const int to = at + by;
    if (at < 0 || to < 0 || to >= order_.size()) return;
    order_.move(at, to);
    // The clicked button goes away with its row; rebuild once the click has finished.
    QTimer::singleShot(0, this, [this] { rebuildRows(); });
}

void OrvikTableColumnsPanel::rebuildRows() {
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const auto find = [&](const QString& key) -> const OrvikColumnChoice* {
        for (const auto& c : columns_)
            if (c.key == key) return &c;
        return nullptr;
    };
    for (bool shownPart : {true, false}) {
        auto* heading = new QLabel(shownPart ? texts_.shown : texts_.hidden, this);
        heading->setFont(foundation::orvikType(this).px(12).withWeight(600).font());
        rows_->addWidget(heading);
        for (const QString& key : order_) {
            const OrvikColumnChoice* c = find(key);
            if (!c || c->label.isEmpty() || (hidden_.count(key) == 0) != shownPart) continue;
            auto* row = new QWidget(this);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(6);
            auto* toggle = new OrvikTableChip("table.columns.toggle." + key,
                                              {.text = c->label,
                                               .selected = shownPart,
                                               .height = 34,
                                               .onTap =
                                                   [this, key] {
                                                       if (!hidden_.erase(key)) hidden_.insert(key);
                                                       QTimer::singleShot(0, this, [this] { rebuildRows(); });
                                                   }},
                                              row);
            toggle->setEnabled(c->hideable);
            line->addWidget(toggle, 1);
            if (shownPart) {
                for (int by : {-1, 1}) {
                    auto* b = new controls::OrvikIconButton(by < 0 ? icons::chevronUp : orvik_ui::icons::chevronDown,
                                                            by < 0 ? QStringLiteral("Up") : QStringLiteral("Down"),
                                                            [this, key, by] { move(key, by); });
                    b->setObjectName((by < 0 ? "table.columns.up." : "table.columns.down.") + key);
                    line->addWidget(b);
                }
            }
            rows_->addWidget(row);
        }
    }
}

void showOrvikTableColumns(QWidget* context, std::vector<OrvikColumnChoice> columns, std::set<QString> hidden,
                           OrvikTableColumnsPanel::Texts texts,
                           std::function<void(std::optional<OrvikColumnsPick>)> done) {
    auto result = std::make_shared<std::optional<OrvikColumnsPick>>();
    auto build = [columns, hidden, texts, result](QWidget*) -> QWidget* {
        auto* holder = new QWidget;
        holder->setObjectName("table.columnsSheet");
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(
            new OrvikTableColumnsPanel(columns, hidden, texts, [holder, result](std::optional<OrvikColumnsPick> p) {
                *result = std::move(p);
                if (auto* gate = form_overlay::OrvikModalGate::of(holder)) gate->pop();
            }));
        return holder;
    };
    form_overlay::showOrvikModal(
        context, build,
        {.dismiss = form_overlay::OrvikModalDismiss::closable, .size = form_overlay::OrvikModalSize::side},
        [done, result](std::optional<QVariant>) {
            if (done) done(*result);
        });
}

}  // namespace orvik_ui::table
