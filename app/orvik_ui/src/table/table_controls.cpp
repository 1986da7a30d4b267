#include "orvik_ui/table/table_controls.hpp"

#include "orvik_ui/menu/context_menu.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/fonts.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text_field.hpp"
#include "orvik_ui/table/table_icons.hpp"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace orvik_ui::table {

namespace {

QFont controlsFont(const QWidget* w, double px, int weight = 500) {
    return foundation::orvikType(w).px(px).withWeight(weight).font();
}

QFont controlsIconFont(double px) {
    QFont f(foundation::kLucideFamily);
    f.setPointSizeF(foundation::pointsForLogicalPixels(px));
    return f;
}

QLabel* controlsLabel(const QString& key, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(key);
    return l;
}

}  // namespace

// --- bulk bar ----------------------------------------------------------------------------------

OrvikTableBulkBar::OrvikTableBulkBar(QWidget* parent)
    : QWidget(parent),
      count_(controlsLabel("table.bulk.count", this)),
      summary_(controlsLabel("table.bulk.summary", this)),
      actions_(new QHBoxLayout),
      clear_(new controls::OrvikButton(QString(),
                                       [this] {
                                           if (onClear_) onClear_();
                                       },
                                       {.variant = kit::KitButtonVariant::ghost, .leadingIcon = orvik_ui::icons::x})) {
    setObjectName("table.bulkBar");
    clear_->setObjectName("table.bulk.cancel");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(count_);
    row->addWidget(summary_, 1);
    actions_->setSpacing(8);
    row->addLayout(actions_);
    row->addWidget(clear_);
}

void OrvikTableBulkBar::setState(int count, const QString& summary, const std::vector<OrvikBulkBarAction>& actions,
                                 std::function<void()> onClear, bool compact) {
    onClear_ = std::move(onClear);
    count_->setFont(controlsFont(this, 13, 600));
    for (QLabel* l : {count_, summary_}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, foundation::compact(this).ink);
        l->setPalette(pal);
    }
    count_->setText(foundation::l10n(this).kitSelectedCount(count));
    summary_->setText(summary);
    summary_->setVisible(!summary.isEmpty() && !compact);
    clear_->setLabel(orvik_ui::foundation::l10n(this).kitCancel());
    // The actions only change with the screen's configuration; rebuild them only then.
    QStringList keys;
    for (const auto& a : actions) keys << a.key + QChar(0x1F) + a.label;
    if (keys != actionKeys_ || compact != compact_) {
        actionKeys_ = keys;
        compact_ = compact;
        while (QLayoutItem* item = actions_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const auto& a : actions) {
            // Compact: the label becomes the icon's spoken name.
            auto* b = new controls::OrvikButton(compact && a.icon ? QString() : a.label, a.onPressed,
                                                {.variant = kit::KitButtonVariant::outline, .leadingIcon = a.icon});
            b->setObjectName(a.key);
            b->setAccessibleName(a.label);
            b->setToolTip(compact ? a.label : QString());
            actions_->addWidget(b);
            b->setVisible(true);  // the bar may already be on screen
        }
    } else {
        for (int i = 0; i < actions_->count(); ++i)
            static_cast<controls::OrvikButton*>(actions_->itemAt(i)->widget())->setOnPressed(actions[i].onPressed);
    }
    layout()->activate();  // the count and the actions take their room now, not at the next event
}

// --- search ------------------------------------------------------------------------------------

OrvikTableSearch::OrvikTableSearch(const QString& key, QWidget* parent)
    : QWidget(parent), field_(new kit::KitTextField(this)) {
    setObjectName(key + QStringLiteral(".box"));
    field_->setObjectName(key);
    field_->editor()->setObjectName(key + QStringLiteral(".input"));
    auto* icon = new QLabel(QString::fromUcs4(&orvik_ui::icons::search, 1), field_);
    icon->setFont(controlsIconFont(15));
    field_->setLeading(icon);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field_);
    connect(field_->editor(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!quiet_ && onChanged) onChanged(text);
    });
    // While there is text, an x at the end empties it (and reports the empty text once).
    field_->editor()->setClearButtonEnabled(true);
    clear_ = field_->editor()->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"));
    if (clear_) clear_->setObjectName(key + QStringLiteral(".clear"));
    nameClear();
    setFocusProxy(field_->editor());
}

QAction* OrvikTableSearch::clearAction() const { return clear_; }

void OrvikTableSearch::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange || e->type() == QEvent::StyleChange) nameClear();
    QWidget::changeEvent(e);
}

void OrvikTableSearch::nameClear() {
    if (QAction* clear = clearAction()) {
        const QString name = orvik_ui::foundation::l10n(this).kitClearSearch();
        clear->setToolTip(name);
        clear->setText(name);
    }
}

void OrvikTableSearch::setHint(const QString& hint) {
    field_->setHint(hint);
    nameClear();  // the hint follows the language, and so does the clear button's name
}

void OrvikTableSearch::setFieldHeight(int height) { setFixedHeight(height); }

void OrvikTableSearch::setTextQuietly(const QString& text) {
    if (field_->editor()->text() == text) return;
    quiet_ = true;
    field_->editor()->setText(text);
    quiet_ = false;
}

QString OrvikTableSearch::text() const { return field_->editor()->text(); }

void OrvikTableSearch::focusAndSelectAll() {
    field_->editor()->setFocus(Qt::ShortcutFocusReason);
    field_->editor()->selectAll();
}

// --- chip --------------------------------------------------------------------------------------

OrvikTableChip::OrvikTableChip(const QString& key, Options options, QWidget* parent) : QWidget(parent) {
    setObjectName(key);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setOptions(std::move(options));
}

void OrvikTableChip::setOptions(Options options) {
    options_ = std::move(options);
    setToolTip(options_.text);
    setAccessibleName(options_.text);
    setFixedHeight(static_cast<int>(options_.height));
    setMaximumWidth(static_cast<int>(std::min(options_.maxWidth, 1e6)));
    if (options_.minWidth > 0)
        setMinimumWidth(static_cast<int>(std::ceil(std::min(options_.minWidth, options_.maxWidth))));
    placeBadge();
    updateGeometry();
    update();
}

void OrvikTableChip::placeBadge() {
    const bool shown = options_.cornerBadge && options_.count && *options_.count > 0;
    if (!shown) {
        if (badge_) badge_->hide();
        return;
    }
    if (!badge_) {
        badge_ = new QLabel(this);
        badge_->setObjectName(objectName() + QStringLiteral(".badge"));
        badge_->setAlignment(Qt::AlignCenter);
        badge_->setAttribute(Qt::WA_TransparentForMouseEvents);  // taps reach the button
    }
    const auto& t = foundation::compact(this);
    badge_->setFont(controlsFont(this, 10.5, 700));
    badge_->setText(QString::number(*options_.count));
    badge_->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:9px;padding:0 4px;")
                              .arg(t.accent.name(), t.accentInk.name()));
    const int w = std::max(18, badge_->sizeHint().width());
    // On the top-right corner; a child cannot draw outside its button, so it sits just inside.
    badge_->setGeometry(std::max(0, width() - w), 0, w, 18);
    badge_->show();
    badge_->raise();
}

QSize OrvikTableChip::sizeHint() const {
    const QFontMetricsF fm(controlsFont(this, 13, 600));
    double w = 28 + fm.horizontalAdvance(options_.text);
    if (options_.icon) w += 22;
    if (options_.swatch) w += 16;
    if (options_.count && !options_.cornerBadge)
        w += std::max(19.0, QFontMetricsF(controlsFont(this, 11, 600)).horizontalAdvance("99") + 10) + 6;
    if (options_.dropDown) w += 17;
    w = std::max(w, options_.minWidth);
    return QSize(static_cast<int>(std::ceil(std::min(w, options_.maxWidth))), static_cast<int>(options_.height));
}

void OrvikTableChip::paintEvent(QPaintEvent*) {
    const auto& t = foundation::compact(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool strong = options_.selected || options_.pressed;
    QColor fill = strong ? t.accentTint : foundation::OrvikOnSurface::of(this) ? t.sunken : t.surface;
    if (hover_) fill = foundation::composite(foundation::withAlpha(t.ink, 0.05), fill);
    p.setPen(QPen(hasFocus() ? t.accent : strong ? t.accent : t.line, hasFocus() ? 2 : 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    double x = 14;
    const QColor ink = strong ? t.accent : t.ink;
    if (options_.icon) {
        p.setFont(controlsIconFont(15));
        p.setPen(options_.iconColor ? *options_.iconColor : ink);
        p.drawText(QRectF(x, 0, 16, height()), Qt::AlignCenter, QString::fromUcs4(&*options_.icon, 1));
        x += 22;
    }
    if (options_.swatch) {
        p.setPen(Qt::NoPen);
        p.setBrush(*options_.swatch);
        p.drawRoundedRect(QRectF(x, height() / 2.0 - 5, 10, 10), 2, 2);
        x += 16;
    }
    double right = width() - 14;
    if (options_.dropDown) {
        p.setFont(controlsIconFont(14));
        p.setPen(t.inkSoft);
        p.drawText(QRectF(right - 14, 0, 14, height()), Qt::AlignCenter,
                   QString::fromUcs4(&orvik_ui::icons::chevronDown, 1));
        right -= 17;
    }
    if (options_.count && !options_.cornerBadge) {
        const QFont f = controlsFont(this, 11, 600);
        const double bw = std::max(19.0, QFontMetricsF(f).horizontalAdvance("99") + 10);
        const QRectF badge(right - bw, height() / 2.0 - 9.5, bw, 19);
        p.setPen(Qt::NoPen);
        p.setBrush(t.accent);
        p.drawRoundedRect(badge, 9.5, 9.5);
        p.setFont(f);
        p.setPen(t.accentInk);
        p.drawText(badge, Qt::AlignCenter, QString::number(*options_.count));
        right -= bw + 6;
    }
    p.setFont(controlsFont(this, 13, 600));
    p.setPen(ink);
    const QRectF text(x, 0, std::max(0.0, right - x), height());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(p.font()).elidedText(options_.text, Qt::ElideRight, text.width()));
}

void OrvikTableChip::activate() {
    if (options_.menu) {
        QWidget* window = this->window();
        const QPointF at = mapTo(window, QPoint(0, height() + 4));
        auto* route = menu::showOrvikContextMenu(this, options_.menu(), at);
        // Keys go on in the menu: the first entry takes the focus, arrows move between entries.
        if (route)
            for (auto* row : route->findChildren<menu::OrvikMenuRow*>())
                if (row->focusPolicy() != Qt::NoFocus) {
                    row->setFocus(Qt::TabFocusReason);
                    break;
                }
        return;
    }
    if (options_.onTap) options_.onTap();
}

void OrvikTableChip::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) activate();
}

void OrvikTableChip::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space ||
        e->key() == Qt::Key_Down) {
        activate();
        return;
    }
    QWidget::keyPressEvent(e);
}

void OrvikTableChip::enterEvent(QEnterEvent*) {
    hover_ = true;
    update();
}

void OrvikTableChip::leaveEvent(QEvent*) {
    hover_ = false;
    update();
}

// --- round button ------------------------------------------------------------------------------

OrvikTableRoundButton::OrvikTableRoundButton(const QString& key, Options options, QWidget* parent) : QWidget(parent) {
    setObjectName(key);
    setFocusPolicy(Qt::StrongFocus);
    setOptions(std::move(options));
}

void OrvikTableRoundButton::setOptions(Options options) {
    options_ = std::move(options);
    setAccessibleName(options_.label);
    setFixedSize(static_cast<int>(options_.size), static_cast<int>(options_.size));
    setCursor(options_.onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void OrvikTableRoundButton::paintEvent(QPaintEvent*) {
    const auto& t = foundation::compact(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor fill = options_.selected ? t.ink : options_.fill ? *options_.fill : t.surface;
    p.setPen(QPen(hasFocus() ? t.accent : options_.selected ? t.ink : t.line, hasFocus() ? 2 : 1));
    p.setBrush(fill);
    p.drawEllipse(r);
    p.setFont(controlsIconFont(options_.iconSize));
    p.setPen(options_.selected ? t.surface : t.ink);
    p.drawText(r, Qt::AlignCenter, QString::fromUcs4(&options_.icon, 1));
}

void OrvikTableRoundButton::mouseReleaseEvent(QMouseEvent* e) {
    if (options_.onTap && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) options_.onTap();
}

void OrvikTableRoundButton::keyPressEvent(QKeyEvent* e) {
    if (options_.onTap && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space))
        return options_.onTap();
    QWidget::keyPressEvent(e);
}

// --- density -----------------------------------------------------------------------------------

OrvikTableDensityToggle::OrvikTableDensityToggle(QWidget* parent)
    : QWidget(parent),
      comfortable_(new OrvikTableChip("table.density.comfortable", {}, this)),
      compact_(new OrvikTableChip("table.density.compact", {}, this)) {
    setObjectName("table.density");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(comfortable_);
    row->addWidget(compact_);
    setFixedWidth(78);
}

void OrvikTableDensityToggle::setState(bool comfortable, const QString& comfortableLabel, const QString& compactLabel) {
    // Icon-only halves; the labels are their tooltips and accessible names.
    const auto half = [&](OrvikTableChip* chip, bool on, const QString& label, char32_t icon, bool value) {
        chip->setOptions({.text = QString(), .icon = icon, .selected = on, .maxWidth = 38, .onTap = [this, value] {
                              if (onChanged) onChanged(value);
                          }});
        chip->setToolTip(label);
        chip->setAccessibleName(label);
        chip->setFixedWidth(38);
    };
    half(comfortable_, comfortable, comfortableLabel, icons::rowsComfortable, true);
    half(compact_, !comfortable, compactLabel, icons::rowsCompact, false);
}

}  // namespace orvik_ui::table
