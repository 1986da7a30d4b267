#include "app_menu/menu_panel.hpp"

#include "backoffice/tap_surface.hpp"
#include "compact/line_text.hpp"
#include "orvik_ui/compact/cta_pill.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/scroll_background.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_tooltip.hpp"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvik_ui::app_menu {

using backoffice::OrvikTapSurface;
using foundation::compact;
using foundation::orvikText;
using foundation::orvikType;

namespace {

void menuPanelTappable(QWidget* w, const QString& label) {
    w->setFocusPolicy(Qt::StrongFocus);
    w->setCursor(Qt::PointingHandCursor);
    w->setAccessibleName(label);
    w->setProperty("orvikSemanticButton", true);
    foundation::watchOrvikTheme(w);
}

void menuPanelFocusRing(QPainter& p, const QWidget* w, double radius) {
    if (!w->hasFocus()) return;
    p.setPen(QPen(compact(w).inkFaint, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// A 36 by 36 round button of the panel's header.
class MenuHeadButton : public OrvikTapSurface {
  public:
    MenuHeadButton(char32_t icon, const QString& label, bool raised, bool on, std::function<void()> onTap)
        : OrvikTapSurface(std::move(onTap)), icon_(icon), raised_(raised), on_(on) {
        setFixedSize(36, 36);
        menuPanelTappable(this, label);
        setProperty("orvikOn", on);
        kit::KitTooltip::attach(this, label);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto fill = OrvikMenuFill::of(this);
        p.setPen(Qt::NoPen);
        p.setBrush(on_ ? fill.fill : raised_ ? compact(this).sunken : compact(this).surface);
        p.drawEllipse(QRectF(rect()));
        foundation::paintIcon(p, QRectF(rect()), icon_, 16, on_ ? fill.ink : compact(this).inkSoft);
        menuPanelFocusRing(p, this, 18);
    }

  private:
    char32_t icon_;
    bool raised_, on_;
};

// One row of the attention block.
class MenuAttentionRow : public OrvikTapSurface {
  public:
    MenuAttentionRow(const OrvikMenuAttentionRow& row, bool divided, std::function<void()> onTap)
        : OrvikTapSurface(std::move(onTap)), row_(row), divided_(divided) {
        setObjectName(QStringLiteral("menu.attention.") + row.key);
        setFixedHeight(44);
        menuPanelTappable(this, row.count ? row.label + QStringLiteral(", ") + QString::number(*row.count) : row.label);
        if (row.count) {
            // The count carries its own key so tests and screen readers can find it.
            auto* count = new QWidget(this);
            count->setObjectName(QStringLiteral("menu.attention.") + row.key + QStringLiteral(".count"));
            count->setAccessibleName(QString::number(*row.count));
            count->setAttribute(Qt::WA_TransparentForMouseEvents);
            count_ = count;
        }
    }
    bool quiet() const { return !row_.count || *row_.count == 0; }
    QColor countColor() const {
        if (quiet()) return compact(this).inkFaint;
        return row_.urgent ? compact(this).bad : compact(this).ink;
    }

  protected:
    void resizeEvent(QResizeEvent*) override {
        if (count_) count_->setGeometry(width() - 14 - 15 - 6 - 40, 0, 40, height());
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& t = compact(this);
        if (divided_) p.fillRect(QRectF(14, 0, width() - 28, 1), t.line);
        double right = width() - 14;
        foundation::paintIcon(p, QRectF(right - 15, 0, 15, height()), icons::chevronRight, 15, t.inkFaint);
        right -= 15 + 6;
        if (row_.count) {
            const auto style =
                orvikType(this).subhead().withTabular().withWeight(quiet() ? 500 : 600).withColor(countColor());
            const QString text = QString::number(*row_.count);
            const double w = foundation::measureText(text, style);
            foundation::paintTextIn(p, QRectF(right - w, 0, w, height()), Qt::AlignRight | Qt::AlignVCenter, text,
                                    style);
            right -= w + 8;
        }
        const auto label = orvikType(this)
                               .interface()
                               .withSize(orvikType(this).pxSize(13.5))
                               .withWeight(500)
                               .withColor(quiet() ? t.inkFaint : t.ink);
        foundation::paintTextIn(p, QRectF(14, 0, right - 14, height()), Qt::AlignLeft | Qt::AlignVCenter, row_.label,
                                label);
        menuPanelFocusRing(p, this, 12);
    }

  private:
    OrvikMenuAttentionRow row_;
    bool divided_;
    QWidget* count_ = nullptr;
};

// The plus button at the end of an entry row.
class MenuCreateButton : public OrvikTapSurface {
  public:
    MenuCreateButton(const QString& label, bool selected, bool raised, std::function<void()> onTap)
        : OrvikTapSurface(std::move(onTap)), selected_(selected), raised_(raised) {
        setFixedSize(44, 46);
        menuPanelTappable(this, label);
        kit::KitTooltip::attach(this, label);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto fill = OrvikMenuFill::of(this);
        const QRectF circle(6, 7, 32, 32);
        p.setPen(Qt::NoPen);
        p.setBrush(selected_ ? fill.soft : raised_ ? compact(this).sunken : compact(this).surface);
        p.drawEllipse(circle);
        foundation::paintIcon(p, circle, icons::plus, 15, selected_ ? fill.ink : compact(this).ink);
        menuPanelFocusRing(p, this, 16);
    }

  private:
    bool selected_, raised_;
};

// One entry: icon tile, label and detail, an optional badge and create button.
class MenuEntryRow : public OrvikTapSurface {
  public:
    MenuEntryRow(const OrvikMenuAction& action, bool quiet, bool selected, bool raised, std::function<void()> onTap)
        : OrvikTapSurface(action.enabled ? std::move(onTap) : std::function<void()>()),
          action_(action),
          quiet_(quiet),
          selected_(selected),
          raised_(raised) {
        setObjectName(QStringLiteral("menu.entry.") + action.viewId());
        setMinimumHeight(46);
        menuPanelTappable(this, action.label);
        setProperty("orvikSelected", selected);
        if (!action.enabled) setFocusPolicy(Qt::NoFocus);
    }
    void setCreate(QWidget* create) {
        create_ = create;
        create_->setParent(this);
    }

  protected:
    void resizeEvent(QResizeEvent*) override {
        if (create_) create_->move(width() - create_->width(), (height() - create_->height()) / 2);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& t = compact(this);
        const auto fill = OrvikMenuFill::of(this);
        if (!action_.enabled) p.setOpacity(0.5);
        QPainterPath pill;
        pill.addRoundedRect(QRectF(rect()), 23, 23);
        if (selected_)
            p.fillPath(pill, fill.fill);
        else if (hovered())
            p.fillPath(pill, foundation::withAlpha(t.ink, 0.05));
        const QRectF slot(7, (height() - 32) / 2.0, 32, 32);
        if (!quiet_) {
            QPainterPath tile;
            tile.addRoundedRect(slot, 10, 10);
            p.fillPath(tile, selected_ ? fill.soft : raised_ ? t.sunken : t.surface);
        }
        const QColor iconInk = selected_ ? fill.ink : quiet_ ? t.inkFaint : t.inkSoft;
        foundation::paintIcon(p, slot, action_.icon.value_or(0), 16, iconInk);
        double right = width() - 12 - (create_ ? create_->width() + (action_.badge ? 0 : 4) - 12 : 0);
        if (action_.badge) {
            const auto style = orvikType(this).fitted(11).withWeight(600).withColor(selected_ ? fill.ink : t.inkSoft);
            const double w = foundation::measureText(*action_.badge, style) + 16;
            const QRectF badge(right - w, (height() - 22) / 2.0, w, 22);
            QPainterPath shape;
            shape.addRoundedRect(badge, 11, 11);
            p.fillPath(shape, selected_ ? fill.soft : raised_ ? t.sunken : t.surface);
            foundation::paintTextIn(p, badge, Qt::AlignCenter, *action_.badge, style);
            right = badge.left() - 10;
        }
        const double x = slot.right() + 10;
        const auto label = orvikType(this)
                               .interface()
                               .withSize(orvikType(this).pxSize(13.5))
                               .withHeight(1.25)
                               .withWeight(quiet_ ? 500 : 600)
                               .withColor(selected_ ? fill.ink
                                          : quiet_  ? t.inkSoft
                                                    : t.ink);
        if (action_.detail) {
            const auto detail = orvikType(this).small().withHeight(1.3).withColor(
                selected_ ? foundation::withAlpha(fill.ink, 0.62) : t.inkFaint);
            foundation::paintTextIn(p, QRectF(x, 5, right - x, height() / 2.0 - 5), Qt::AlignLeft | Qt::AlignBottom,
                                    action_.label, label);
            foundation::paintTextIn(p, QRectF(x, height() / 2.0, right - x, height() / 2.0 - 5),
                                    Qt::AlignLeft | Qt::AlignTop, *action_.detail, detail);
        } else {
            foundation::paintTextIn(p, QRectF(x, 0, right - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
                                    action_.label, label);
        }
        menuPanelFocusRing(p, this, 23);
    }

  private:
    OrvikMenuAction action_;
    bool quiet_, selected_, raised_;
    QWidget* create_ = nullptr;
};

// The "Show N more" / "Show less" row of a folded section.
class MenuFoldToggle : public OrvikTapSurface {
  public:
    MenuFoldToggle(int count, bool expanded, std::function<void()> onTap)
        : OrvikTapSurface(std::move(onTap)), count_(count) {
        setFixedHeight(46);
        menuPanelTappable(this, QString());
        setExpanded(expanded);
    }
    void setHandler(std::function<void()> onTap) { setOnTap(std::move(onTap)); }
    void setExpanded(bool expanded) {
        expanded_ = expanded;
        setProperty("orvikExpanded", expanded);
        setAccessibleName(text());
        update();
    }
    QString text() const {
        if (expanded_) return orvik_ui::foundation::l10n(this).kitShowLess();
        return orvik_ui::foundation::l10n(this).kitShowMore(count_);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& t = compact(this);
        foundation::paintIcon(p, QRectF(0, 0, 46, height()), expanded_ ? icons::chevronUp : icons::chevronDown, 15,
                              t.inkFaint);
        foundation::paintTextIn(
            p, QRectF(46, 0, width() - 46, height()), Qt::AlignLeft | Qt::AlignVCenter, text(),
            orvikType(this).interface().withSize(orvikType(this).pxSize(13.5)).withWeight(500).withColor(t.inkFaint));
        menuPanelFocusRing(p, this, 23);
    }

  private:
    int count_;
    bool expanded_ = false;
};

class MenuGlyph : public QWidget {
  public:
    MenuGlyph(char32_t icon, double size) : icon_(icon), size_(size) { setFixedWidth(int(size)); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        foundation::paintIcon(p, QRectF(rect()), icon_, size_, compact(this).inkFaint);
    }

  private:
    char32_t icon_;
    double size_;
};

class MenuHairline : public QWidget {
  public:
    MenuHairline() { setFixedHeight(1); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), compact(this).line);
    }
};

class MenuAttentionBlock : public QWidget {
  public:
    explicit MenuAttentionBlock(bool raised) : raised_(raised) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 18, 18);
        p.fillPath(shape, raised_ ? compact(this).sunken : compact(this).surface);
    }

  private:
    bool raised_;
};

}  // namespace

OrvikMenuPanel::OrvikMenuPanel(OrvikMenuPanelOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("menu.panel"));
    setProperty("orvikOnSurface", raised());  // what OrvikOnSurface reads below this panel
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 8, 8);
    column->setSpacing(0);
    auto* header = new QWidget;
    header->setFixedHeight(40);
    auto* head = new QHBoxLayout(header);
    head->setContentsMargins(8, 0, 0, 0);
    head->setSpacing(6);
    auto* title = new compact::OrvikLineText(options_.module.label, [](const QWidget* w) {
        return orvikType(w).headline().withWeight(600).withLetterSpacing(-0.17).withColor(compact(w).ink);
    });
    title->setObjectName(QStringLiteral("menu.title"));
    head->addWidget(title, 1);
    if (options_.onPin) {
        const bool pinned = options_.mode == OrvikMenuPanelMode::pinned;
        auto* pin = new MenuHeadButton(icons::pin,
                                       pinned ? orvik_ui::foundation::l10n(this).kitUnpinTheMenu()
                                              : orvik_ui::foundation::l10n(this).kitPinTheMenu(),
                                       raised(), pinned, options_.onPin);
        pin->setObjectName(QStringLiteral("menu.pin"));
        head->addWidget(pin);
    }
    if (options_.onClose) {
        auto* close = new MenuHeadButton(icons::x, orvik_ui::foundation::l10n(this).kitCloseTheMenu(), raised(), false,
                                         options_.onClose);
        close->setObjectName(QStringLiteral("menu.close"));
        head->addWidget(close);
    }
    column->addWidget(header);
    list_ = new QScrollArea;
    list_->setFrameShape(QFrame::NoFrame);
    list_->setWidgetResizable(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    foundation::clearScrollBackground(list_);
    column->addWidget(list_, 1);
    if (options_.mode == OrvikMenuPanelMode::floating) {
        auto* footer = new QWidget;
        footer->setFixedHeight(30);
        auto* fl = new QHBoxLayout(footer);
        fl->setContentsMargins(8, 0, 8, 0);
        fl->setSpacing(8);
        fl->addWidget(new MenuGlyph(icons::pin, 14));
        auto* hint = new compact::OrvikLineText(
            orvik_ui::foundation::l10n(this).kitPinToKeepMenu(),
            [](const QWidget* w) { return orvikType(w).small().withColor(compact(w).inkFaint); });
        hint->setObjectName(QStringLiteral("menu.footer"));
        fl->addWidget(hint, 1);
        column->addWidget(footer);
    }
    for (const auto& s : options_.content.sections)
        if (s.folded && s.id) {
            expanded_[*s.id] = s.expanded;
            ownerExpanded_[*s.id] = s.expanded;
        }
    buildList();
    foundation::watchOrvikTheme(this);
}

void OrvikMenuPanel::setContent(OrvikMenuContent content, std::optional<QString> activeEntry) {
    for (const auto& s : content.sections)
        if (s.folded && s.id) {
            if (!ownerExpanded_.contains(*s.id) || ownerExpanded_.value(*s.id) != s.expanded)
                expanded_[*s.id] = s.expanded;
            ownerExpanded_[*s.id] = s.expanded;
        }
    options_.content = std::move(content);
    options_.activeEntry = std::move(activeEntry);
    const int scroll = list_->verticalScrollBar() ? list_->verticalScrollBar()->value() : 0;
    buildList();
    QApplication::processEvents();
    list_->verticalScrollBar()->setValue(scroll);
}

std::function<void()> OrvikMenuPanel::done(std::function<void()> action) const {
    const auto onDone = options_.onDone;
    return [onDone, action] {
        // Closing may delete the row that holds this handler: run from copies.
        const auto first = onDone;
        const auto then = action;
        if (first) first();
        if (then) then();
    };
}

QWidget* OrvikMenuPanel::caption(const QString& text) {
    auto* label = new compact::OrvikLineText(text.toUpper(), [](const QWidget* w) {
        return orvikType(w).micro().withWeight(600).withLetterSpacing(0.735).withColor(compact(w).inkFaint);
    });
    label->setAccessibleName(text);
    auto* slot = new QWidget;
    slot->setFixedHeight(26);
    auto* l = new QVBoxLayout(slot);
    l->setContentsMargins(8, 11, 8, 0);
    l->addWidget(label, 0, Qt::AlignTop);
    return slot;
}

QWidget* OrvikMenuPanel::entryRow(const OrvikMenuAction& action, bool quiet) {
    const bool selected = action.id && options_.activeEntry && *action.id == *options_.activeEntry;
    auto* row = new MenuEntryRow(action, quiet, selected, raised(), done(action.onTap));
    if (action.onCreate) {
        const QString label = action.createLabel.value_or(orvik_ui::foundation::l10n(this).kitNewIn(action.label));
        auto* create = new MenuCreateButton(label, selected, raised(), done(action.onCreate));
        create->setObjectName(QStringLiteral("menu.create.") + action.viewId());
        row->setCreate(create);
    }
    if (!action.enabled) {
        row->setAccessibleDescription(QStringLiteral("disabled"));
    }
    return row;
}

QWidget* OrvikMenuPanel::foldedSection(const OrvikMenuSection& section) {
    auto* box = new QWidget;
    if (section.id) box->setObjectName(QStringLiteral("menu-section.") + *section.id);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* rows = new QWidget;
    auto* rl = new QVBoxLayout(rows);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(0);
    for (const auto& a : section.actions) rl->addWidget(entryRow(a, section.quiet));
    const QString id = section.id.value_or(QString());
    const bool open = section.id ? expanded_.value(id, section.expanded) : section.expanded;
    const auto onChanged = section.onExpandedChanged;
    auto* toggle = new MenuFoldToggle(int(section.actions.size()), open, {});
    if (section.id) toggle->setObjectName(QStringLiteral("menu-section.") + id + QStringLiteral(".toggle"));
    QPointer<MenuFoldToggle> guard = toggle;
    auto flip = [this, id, rows, guard, onChanged] {
        const bool now = !rows->isVisibleTo(rows->parentWidget());
        rows->setVisible(now);
        if (guard) guard->setExpanded(now);
        if (!id.isEmpty()) expanded_[id] = now;
        if (onChanged) onChanged(now);
    };
    toggle->setHandler(flip);
    l->addWidget(toggle);
    l->addWidget(rows);
    rows->setVisible(open);
    return box;
}

void OrvikMenuPanel::buildList() {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("menu.list.") + options_.module.id);
    listColumn_ = new QVBoxLayout(body);
    listColumn_->setContentsMargins(0, 0, 0, options_.mode == OrvikMenuPanelMode::drawer ? 64 : 12);
    listColumn_->setSpacing(0);
    const OrvikMenuContent& c = options_.content;
    if (c.primary) {
        listColumn_->addSpacing(8);
        auto* pill = new compact::CtaPill(c.primary->label, done(c.primary->onTap),
                                          {.detail = c.primary->detail,
                                           .height = 52,
                                           .icon = c.primary->creates ? icons::plus : compact::CtaPillOptions{}.icon,
                                           .iconSize = 18,
                                           .key = QStringLiteral("menu.primary"),
                                           .knobSize = 40.0});
        pill->setObjectName(QStringLiteral("menu.primary"));
        listColumn_->addWidget(pill);
    }
    if (c.attention && !c.attention->rows.empty()) {
        listColumn_->addWidget(caption(orvik_ui::foundation::l10n(this).kitNeedsAttention()));
        const bool any = std::any_of(c.attention->rows.begin(), c.attention->rows.end(),
                                     [](const OrvikMenuAttentionRow& r) { return r.count.value_or(0) > 0; });
        auto* line = new compact::OrvikLineText(
            any ? c.attention->hint : c.attention->emptyLabel,
            [](const QWidget* w) { return orvikType(w).small().withColor(compact(w).inkFaint); });
        line->setObjectName(QStringLiteral("menu.attention.line"));
        line->setContentsMargins(8, 0, 8, 0);
        line->setFixedHeight(18);
        listColumn_->addWidget(line);
        listColumn_->addSpacing(6);
        auto* block = new MenuAttentionBlock(raised());
        auto* bl = new QVBoxLayout(block);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(0);
        for (size_t i = 0; i < c.attention->rows.size(); ++i)
            bl->addWidget(new MenuAttentionRow(c.attention->rows[i], i > 0, done(c.attention->rows[i].onTap)));
        listColumn_->addWidget(block);
    }
    for (const auto& s : c.sections) {
        if (s.actions.empty()) continue;
        if (s.quiet) {
            listColumn_->addSpacing(10);
            listColumn_->addWidget(new MenuHairline);
        }
        listColumn_->addWidget(caption(s.title));
        if (s.folded) {
            listColumn_->addWidget(foldedSection(s));
        } else {
            for (const auto& a : s.actions) listColumn_->addWidget(entryRow(a, s.quiet));
        }
    }
    listColumn_->addStretch(1);
    QWidget* old = list_->takeWidget();
    list_->setWidget(body);
    if (old) old->deleteLater();
}

void OrvikMenuPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& t = compact(this);
    if (raised()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 20, 20);
        p.fillPath(shape, t.surface);
    }
}

}  // namespace orvik_ui::app_menu
