#include "menu/search_menu_list.hpp"
#include "orvik_ui/foundation/scroll_background.hpp"

#include "orvik_ui/calm/calm_glyph.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/kit/kit_text_field.hpp"

#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik_ui::menu {

using foundation::clearScrollBackground;
using foundation::compact;
using foundation::isCompact;
using foundation::orvik;
using foundation::orvikText;
using kit::KitFieldSize;
using kit::KitText;
using kit::KitTextField;

// ---- search menu list

std::vector<int> OrvikSearchMenuList::matching(const std::vector<OrvikMenuItem>& items, const QString& filter) {
    const QString q = filter.trimmed().toLower();
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (q.isEmpty() || items[static_cast<size_t>(i)].label.toLower().contains(q)) out.push_back(i);
    return out;
}

OrvikSearchMenuList::OrvikSearchMenuList(std::vector<OrvikMenuItem> items, std::function<void()> close, QWidget* parent)
    : QWidget(parent), items_(std::move(items)), close_(std::move(close)) {
    setObjectName(QStringLiteral("menu.searchList"));
    setFixedWidth(280);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* fieldBox = new QWidget;
    auto* fieldLayout = new QVBoxLayout(fieldBox);
    fieldLayout->setContentsMargins(2, 2, 2, 6);
    field_ = new KitTextField;
    field_->setObjectName(QStringLiteral("menu.search"));
    field_->setFieldSize(KitFieldSize::small);
    field_->setHint(orvik_ui::foundation::l10n(this).kitTypeToFilter());
    field_->setLeading(new calm::CalmGlyph(icons::search, 13, [](const QWidget* w) { return compact(w).inkFaint; }));
    fieldLayout->addWidget(field_);
    column->addWidget(fieldBox);
    connect(field_->editor(), &QLineEdit::textChanged, this, [this] { rebuild(); });
    connect(field_->editor(), &QLineEdit::returnPressed, this, [this] { submit(); });

    list_ = new QScrollArea;
    list_->setObjectName(QStringLiteral("menu.searchList.list"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setWidgetResizable(true);
    clearScrollBackground(list_);
    list_->viewport()->setAutoFillBackground(false);
    rows_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    list_->setWidget(rows_);
    rows_->setAutoFillBackground(false);
    column->addWidget(list_);

    auto* emptyText = new KitText(orvik_ui::foundation::l10n(this).kitNothingMatches(), [](const QWidget* w) {
        return orvik(w).textStyles[0].withColor(orvik(w).colors.mutedForeground);
    });
    empty_ = new QWidget;
    empty_->setObjectName(QStringLiteral("menu.searchList.empty"));
    auto* emptyLayout = new QVBoxLayout(empty_);
    emptyLayout->setContentsMargins(10, 8, 10, 10);
    emptyLayout->addWidget(emptyText);
    column->addWidget(empty_);
    rebuild();
}

void OrvikSearchMenuList::setFilter(const QString& text) { field_->editor()->setText(text); }

void OrvikSearchMenuList::rebuild() {
    shown_ = matching(items_, field_->editor()->text());
    while (QLayoutItem* it = rowsLayout_->takeAt(0)) {
        if (QWidget* w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
    QPointer<OrvikSearchMenuList> self(this);
    auto close = [self] {
        if (self && self->close_) self->close_();
    };
    for (int i : shown_) rowsLayout_->addWidget(new OrvikMenuRow(items_[static_cast<size_t>(i)], close));
    rowsLayout_->addStretch(1);
    const bool none = shown_.empty();
    list_->setVisible(!none);
    empty_->setVisible(none);
    list_->setFixedHeight(listHeight(static_cast<int>(shown_.size())));
    updateGeometry();
}

void OrvikSearchMenuList::submit() {
    if (field_->editor()->text().trimmed().isEmpty()) return;
    for (int i : shown_) {
        const OrvikMenuItem& item = items_[static_cast<size_t>(i)];
        if (!item.enabled) continue;
        const OrvikMenuItem chosen = item;
        orvikPickMenuItem(chosen, close_);
        return;
    }
}

void OrvikSearchMenuList::showEvent(QShowEvent*) {
    if (focusedOnce_) return;
    focusedOnce_ = true;
    if (isCompact(this) || items_.size() < 8) return;
    QPointer<OrvikSearchMenuList> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->field_->editor()->setFocus();
    });
}

}  // namespace orvik_ui::menu
