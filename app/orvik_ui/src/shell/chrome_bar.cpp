#include "shell/chrome_bar.hpp"

#include "chrome_actions/chrome_button.hpp"
#include "chrome_actions/chrome_text_widths.hpp"
#include "compact/line_text.hpp"
#include "orvik_ui/components/sheets.hpp"
#include "menu/orvik_menu.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_tooltip.hpp"
#include "shell/chrome_pill.hpp"
#include "shell/page_chrome.hpp"
#include "orvik_ui/shell/page_header_claim.hpp"
#include "shell/round_icon_button.hpp"
#include "window_frame/caption_area.hpp"
#include "window_frame/drag_area.hpp"
#include "window_frame/window_frame.hpp"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>

namespace orvik_ui::shell {

using chrome_actions::OrvikChromeAction;
using chrome_actions::OrvikChromeButton;
using chrome_actions::OrvikChromeLift;
using chrome_actions::OrvikChromeTextWidths;
using foundation::compact;
using foundation::orvikText;
using foundation::orvikType;
using menu::OrvikMenu;
using menu::OrvikMenuAlign;
using menu::OrvikMenuItem;

namespace {

const QString kChromeDash = QStringLiteral(" — ");

void chromeBarDisable(QWidget* w) {
    auto* dim = new QGraphicsOpacityEffect(w);
    dim->setOpacity(0.5);
    w->setGraphicsEffect(dim);
    w->setEnabled(false);
    w->setAccessibleDescription(QStringLiteral("disabled"));
}

// The title with an optional muted suffix, on one line.
class ChromeTitleText : public QWidget {
  public:
    ChromeTitleText(QString title, QString suffix) : title_(std::move(title)), suffix_(std::move(suffix)) {
        setAccessibleName(title_ + suffix_);
        foundation::watchOrvikTheme(this);
    }
    double naturalWidth() const {
        return foundation::measureText(title_, titleStyle()) +
               (suffix_.isEmpty() ? 0 : foundation::measureText(suffix_, suffixStyle()));
    }
    foundation::OrvikTextStyle titleStyle() const {
        return orvikType(this).px(14.5).withWeight(600).withColor(compact(this).ink);
    }
    foundation::OrvikTextStyle suffixStyle() const {
        return orvikType(this).px(14.5).withWeight(500).withColor(compact(this).inkFaint);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const double titleW = foundation::measureText(title_, titleStyle());
        if (suffix_.isEmpty() || titleW >= width()) {
            foundation::paintTextIn(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, title_, titleStyle());
            return;
        }
        foundation::paintTextIn(p, QRectF(0, 0, titleW, height()), Qt::AlignLeft | Qt::AlignVCenter, title_,
                                titleStyle());
        foundation::paintTextIn(p, QRectF(titleW, 0, width() - titleW, height()), Qt::AlignLeft | Qt::AlignVCenter,
                                suffix_, suffixStyle());
    }

  private:
    QString title_, suffix_;
};

// Draws a picture of the lift's tag, scaled down (never up) to its room.
class ChromeTagMirror : public QWidget {
  public:
    explicit ChromeTagMirror(QWidget* tag) : tag_(tag) {
        if (tag_) tag_->adjustSize();
    }
    QSize tagSize() const { return tag_ ? tag_->sizeHint().expandedTo(tag_->minimumSize()) : QSize(); }
    double scale() const {
        const QSize s = tagSize();
        if (s.isEmpty()) return 1;
        return std::min(1.0, width() / double(s.width()));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!tag_) return;
        const QSize s = tagSize();
        if (s.isEmpty()) return;
        tag_->resize(s);
        QPixmap pm(s * devicePixelRatio());
        pm.setDevicePixelRatio(devicePixelRatio());
        pm.fill(Qt::transparent);
        tag_->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const double k = scale();
        const QRectF target(0, (height() - s.height() * k) / 2, s.width() * k, s.height() * k);
        p.drawPixmap(target, pm, QRectF(QPointF(), QSizeF(pm.size())));
    }

  private:
    QPointer<QWidget> tag_;
};

// The wide bar's title area: title, tag, status dot and subtitle, laid out against its width.
class ChromeTitleArea : public QWidget {
  public:
    ChromeTitleArea(const QString& title, const QString& suffix, const std::optional<OrvikChromeLift>& lift)
        : lift_(lift) {
        title_ = new ChromeTitleText(title, suffix);
        title_->setParent(this);
        if (lift_) title_->setObjectName(QStringLiteral("page.title"));
        if (lift_ && lift_->tag) tag_ = new ChromeTagMirror(lift_->tag), tag_->setParent(this);
        const QString sub = lift_ ? lift_->subtitle.value_or(QString()) : QString();
        if (!sub.isEmpty()) {
            subtitle_ = new compact::OrvikLineText(
                sub, [](const QWidget* w) { return orvikType(w).px(12.5).withColor(compact(w).inkFaint); });
            subtitle_->setParent(this);
            subtitle_->setObjectName(QStringLiteral("page.subtitle"));
        }
        foundation::watchOrvikTheme(this);
    }
    bool subtitleShown() const { return subtitle_ && subtitle_->isVisible(); }

  protected:
    void resizeEvent(QResizeEvent*) override {
        const double w = width(), h = height();
        const double titleW = title_->naturalWidth();
        const bool hasTag = tag_ != nullptr;
        const double tagRoom = hasTag ? std::clamp(w / 2 - 10, 0.0, 180.0) : 0;
        const bool hasDot = lift_ && lift_->statusColor;
        const double subRoom = w - titleW - 4 - (hasTag ? 10 + tagRoom : 0) - (hasDot ? 23 : 10);
        const bool showSub = subtitle_ && subRoom >= 40;
        const double tagW = hasTag ? std::min(tagRoom, double(tag_->tagSize().width())) : 0;
        const double subW = showSub ? std::min(subRoom, subtitle_->naturalWidth()) : 0;
        const double after = (hasTag ? 10 + tagW : 0) + (showSub ? 10 + (hasDot ? 13 : 0) + subW : 0);
        const double titleShown = std::max(0.0, std::min(titleW, w - after));
        title_->setGeometry(0, 0, int(std::ceil(titleShown)), int(h));
        double x = titleShown;
        if (hasTag) {
            x += 10;
            tag_->setGeometry(int(x), 0, int(tagW), int(h));
            x += tagW;
        }
        dotX_ = -1;
        if (subtitle_) {
            subtitle_->setVisible(showSub);
            if (showSub) {
                x += 10;
                if (hasDot) {
                    dotX_ = x;
                    x += 13;
                }
                subtitle_->setGeometry(int(x), 0, int(std::ceil(subW)), int(h));
            }
        }
        update();
    }
    void paintEvent(QPaintEvent*) override {
        if (dotX_ < 0 || !lift_ || !lift_->statusColor) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(*lift_->statusColor);
        p.drawEllipse(QRectF(dotX_, height() / 2.0 - 3.5, 7, 7));
    }

  private:
    std::optional<OrvikChromeLift> lift_;
    ChromeTitleText* title_;
    ChromeTagMirror* tag_ = nullptr;
    compact::OrvikLineText* subtitle_ = nullptr;
    double dotX_ = -1;
};

// The phone heading's second line: an optional status dot and a text.
class ChromePhoneSubtitle : public QWidget {
  public:
    ChromePhoneSubtitle(QString text, std::optional<QColor> dot) : text_(std::move(text)), dot_(dot) {
        setObjectName(QStringLiteral("chrome.subtitle"));
        setAccessibleName(text_);
        foundation::watchOrvikTheme(this);
    }
    QSize sizeHint() const override { return QSize(100, int(std::ceil(style().lineHeight()))); }
    foundation::OrvikTextStyle style() const {
        return orvikType(this).px(11.5).withHeight(1.3).withColor(compact(this).inkSoft);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        double x = 0;
        if (dot_) {
            p.setPen(Qt::NoPen);
            p.setBrush(*dot_);
            p.drawEllipse(QRectF(0, height() / 2.0 - 3.5, 7, 7));
            x = 13;
        }
        foundation::paintTextIn(p, QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text_,
                                style());
    }

  private:
    QString text_;
    std::optional<QColor> dot_;
};

}  // namespace

foundation::OrvikTextStyle orvikChromeText(const QWidget* context) {
    return orvikType(context).chrome().withWeight(500).withColor(foundation::orvik(context).colors.foreground);
}

QMargins orvikChromePadding() { return QMargins(84, 0, 12, 0); }

// ---- wide row

class OrvikChromeBar::Wide : public QWidget {
  public:
    explicit Wide(OrvikChromeBar* bar) : bar_(bar) {}

    OrvikChromeBar* bar_;
    QWidget* back = nullptr;
    window_frame::OrvikWindowDragArea* titleArea = nullptr;
    std::vector<QWidget*> pills;
    std::vector<double> pillWidths;
    QWidget* primaryPill = nullptr;
    QWidget* primaryRound = nullptr;
    double primaryWidth = 0;
    QWidget* searchPill = nullptr;
    QWidget* searchRound = nullptr;
    QWidget* pos = nullptr;
    double posWidth = 0;
    QWidget* more = nullptr;
    double wantedTitle = 120, leastTitle = 120;
    bool hasBack = false;

  protected:
    void resizeEvent(QResizeEvent*) override { layoutRow(); }

  public:
    void layoutRow() {
        const OrvikChromeBarOptions& o = bar_->options_;
        const double left = o.leadingInset.value_or(orvikChromePadding().left());
        const double right = window_frame::OrvikWindowFrame::controlsOf(this) ? 154 : 16;
        const double available = width() - left - right;
        std::vector<double> fixed;
        if (pos) fixed.push_back(posWidth);
        fixed.push_back(34);
        const std::optional<double> primaryW = primaryPill ? std::optional<double>(primaryWidth) : std::nullopt;
        const std::optional<double> searchW = searchPill ? std::optional<double>(250) : std::nullopt;
        bar_->fit_ =
            chrome_actions::fitChromeBar(fixed, primaryW, searchW, pillWidths, available, leastTitle, wantedTitle);
        const auto& fit = bar_->fit_;
        const int h = height();
        auto place = [&](QWidget* w, double x, double width) {
            w->setGeometry(int(std::round(x)), int((h - w->height()) / 2), int(std::round(width)), w->height());
            w->show();
        };
        double x = left;
        double titleW = fit.titleWidth;
        if (back) {
            place(back, x, 34);
            x += 42;
            titleW -= 42;
        }
        titleArea->setGeometry(int(x), 0, int(std::max(0.0, titleW)), h);
        x += std::max(0.0, titleW);
        for (size_t i = 0; i < pills.size(); ++i) {
            if (int(i) < fit.shown) {
                x += 10;
                place(pills[i], x, pillWidths[i]);
                x += pillWidths[i];
            } else {
                pills[i]->hide();
            }
        }
        if (primaryPill) {
            x += 10;
            QWidget* shown = fit.primaryRound ? primaryRound : primaryPill;
            (fit.primaryRound ? primaryPill : primaryRound)->hide();
            const double w = fit.primaryRound ? 34 : primaryWidth;
            place(shown, x, w);
            x += w;
        }
        if (searchPill) {
            x += 10;
            QWidget* shown = fit.searchRound ? searchRound : searchPill;
            (fit.searchRound ? searchPill : searchRound)->hide();
            const double w = fit.searchRound ? 34 : 250;
            place(shown, x, w);
            x += w;
        }
        if (pos) {
            x += 10;
            place(pos, x, posWidth);
            x += posWidth;
        }
        x += 10;
        place(more, x, 34);
    }
};

// ---- bar

OrvikChromeBar::OrvikChromeBar(OrvikChromeBarOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("chrome.bar"));
    for (QWidget* a : options_.actions) {
        a->setParent(this);
        a->hide();
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    foundation::watchOrvikTheme(this);
    connect(&foundation::OrvikThemeHost::of(this), &foundation::OrvikThemeHost::changed, this, [this] { rebuild(); });
    attach();
    rebuild();
}

OrvikChromeBar::~OrvikChromeBar() = default;

QSize OrvikChromeBar::sizeHint() const { return QSize(800, phone_ ? 60 : 48); }

void OrvikChromeBar::attach() {
    OrvikPageChrome* chrome = OrvikPageChrome::maybeOf(this);
    OrvikPageHeaderClaim* claim = chrome ? chrome->claim() : nullptr;
    if (claim == claim_) return;
    if (claim_) disconnect(claim_, nullptr, this, nullptr);
    claim_ = claim;
    if (claim_) connect(claim_, &OrvikPageHeaderClaim::changed, this, &OrvikChromeBar::rebuild);
    rebuild();
}

bool OrvikChromeBar::event(QEvent* e) {
    // The bar may be built before it is placed under a page chrome.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show || e->type() == QEvent::Polish) attach();
    return QWidget::event(e);
}

void OrvikChromeBar::resizeEvent(QResizeEvent*) {
    if (foundation::isCompact(this) != phone_) rebuild();
}

void OrvikChromeBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), compact(this).canvas);
}

std::optional<OrvikChromeLift> OrvikChromeBar::lift() const {
    if (!claim_ || !claim_->lift()) return std::nullopt;
    return claim_->lift();
}

std::vector<OrvikChromeAction> OrvikChromeBar::wideActions() const {
    std::vector<OrvikChromeAction> out;
    QSet<QString> seen;
    auto add = [&](const OrvikChromeAction& a) {
        if (seen.contains(a.label)) return;
        seen.insert(a.label);
        out.push_back(a);
    };
    if (shownLift_)
        for (const auto& a : shownLift_->actions) add(a);
    for (QWidget* v : options_.actions)
        if (auto a = OrvikChromeAction::describe(v)) add(*a);
    return out;
}

std::function<void()> OrvikChromeBar::liveTap(const OrvikChromeAction& action) const {
    QPointer<OrvikPageHeaderClaim> claim = claim_;
    const QString label = action.label;
    const std::function<void()> captured = action.onPressed;
    return [claim, label, captured] {
        if (claim && claim->lift())
            for (const auto& a : claim->lift()->actions)
                if (a.label == label) {
                    if (a.onPressed) {
                        const auto run = a.onPressed;
                        run();
                        return;
                    }
                    break;
                }
        if (captured) captured();
    };
}

OrvikMenuItem OrvikChromeBar::liveEntry(const OrvikMenuItem& source, const std::optional<QString>& actionLabel,
                                        bool prefix) const {
    OrvikMenuItem entry = source;
    if (prefix && actionLabel) entry.label = *actionLabel + QStringLiteral(" · ") + source.label;
    entry.keepsOpen = false;
    QPointer<OrvikPageHeaderClaim> claim = claim_;
    entry.action = [claim, source, actionLabel] {
        if (claim && claim->lift()) {
            std::optional<std::vector<OrvikMenuItem>> current;
            if (!actionLabel) {
                current = claim->lift()->moreItems;
            } else {
                for (const auto& a : claim->lift()->actions)
                    if (a.label == *actionLabel) {
                        current = a.menuItems();
                        break;
                    }
            }
            if (current)
                for (const OrvikMenuItem& e : *current) {
                    const bool match = source.key.isEmpty() ? e.label == source.label : e.key == source.key;
                    if (match) {
                        if (e.action) e.action();
                        return;
                    }
                }
        }
        if (source.action) source.action();
    };
    return entry;
}

void OrvikChromeBar::addLiveEntries(std::vector<OrvikMenuItem>& out, const OrvikChromeAction& action,
                                    bool prefix) const {
    for (const OrvikMenuItem& e : action.menuItems()) out.push_back(liveEntry(e, action.label, prefix && action.items));
}

OrvikMenuItem OrvikChromeBar::themeEntry() const {
    return {.label = orvik_ui::foundation::l10n(this).kitSwitchTheme(),
            .action = options_.onToggleTheme ? options_.onToggleTheme : std::function<void()>([] {}),
            .icon = options_.themeIcon,
            .key = QStringLiteral("chrome.theme")};
}

std::vector<OrvikMenuItem> OrvikChromeBar::moreEntries() const {
    std::vector<OrvikMenuItem> out;
    const auto actions = wideActions();
    std::vector<OrvikChromeAction> ordinary;
    QSet<QString> inBar;
    bool primaryTaken = false;
    for (const auto& a : actions) {
        if (a.overflow) continue;
        inBar.insert(a.label);
        if (a.primary && !primaryTaken) {
            primaryTaken = true;
            continue;
        }
        ordinary.push_back(a);
    }
    for (size_t i = fit_.shown; i < ordinary.size(); ++i) addLiveEntries(out, ordinary[i], true);
    if (shownLift_)
        for (const auto& e : shownLift_->moreItems) out.push_back(liveEntry(e, std::nullopt, false));
    for (const auto& a : actions)
        if (a.overflow) addLiveEntries(out, a, false);
    QSet<QString> listed = inBar;
    for (const auto& e : out) listed.insert(e.label);
    for (const auto& e : options_.moreItems)
        if (!listed.contains(e.label)) out.push_back(e);
    out.push_back(themeEntry());
    return out;
}

std::vector<OrvikMenuItem> OrvikChromeBar::sheetEntries() const {
    std::vector<OrvikMenuItem> out;
    QSet<QString> liftLabels;
    if (shownLift_) {
        for (const auto& a : shownLift_->actions) {
            liftLabels.insert(a.label);
            addLiveEntries(out, a, true);
        }
        for (const auto& e : shownLift_->moreItems) out.push_back(liveEntry(e, std::nullopt, false));
    }
    for (QWidget* v : options_.actions) {
        const auto* b = qobject_cast<const OrvikChromeButton*>(v);
        if (!b) continue;
        const QString label = b->options().label;
        const bool listed = liftLabels.contains(label) ||
                            std::any_of(out.begin(), out.end(), [&](auto& e) { return e.label == label; });
        if (listed) continue;
        out.push_back({.label = label,
                       .action = b->options().onPressed ? b->options().onPressed : std::function<void()>([] {}),
                       .icon = b->options().icon,
                       .enabled = static_cast<bool>(b->options().onPressed),
                       .key = QStringLiteral("chrome.") + label});
    }
    QSet<QString> listed;
    for (const auto& e : out) listed.insert(e.label);
    if (options_.onPos)
        out.push_back({.label = orvik_ui::foundation::l10n(this).kitPointOfSale(),
                       .action = options_.onPos,
                       .icon = icons::store,
                       .key = QStringLiteral("chrome.pos")});
    for (const auto& e : options_.moreItems)
        if (!listed.contains(e.label)) out.push_back(e);
    out.push_back(themeEntry());
    return out;
}

void OrvikChromeBar::rebuild() {
    ++builds_;
    phone_ = foundation::isCompact(this);
    shownLift_ = lift();
    if (content_) {
        // A tap inside the old row may be what led here: it goes at the next turn of the loop.
        content_->hide();
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    wide_ = nullptr;
    const auto& t = compact(this);
    const QString backLabel = orvik_ui::foundation::l10n(this).kitBack();
    const QString moreLabel = orvik_ui::foundation::l10n(this).kitMoreActions();
    const QString searchLabel = orvik_ui::foundation::l10n(this).kitSearch();
    const std::optional<OrvikChromeLift>& lift = shownLift_;

    if (!phone_) {
        setFixedHeight(48);
        auto* wide = new Wide(this);
        wide_ = wide;
        QPointer<OrvikPageHeaderClaim> claim = claim_;
        if (lift && lift->onBack) {
            const auto captured = lift->onBack;
            wide->back = new OrvikRoundIconButton({.icon = icons::chevronLeft,
                                                   .label = backLabel,
                                                   .onTap =
                                                       [claim, captured] {
                                                           if (claim && claim->lift() && claim->lift()->onBack)
                                                               claim->lift()->onBack();
                                                           else if (captured)
                                                               captured();
                                                       },
                                                   .iconColor = t.ink,
                                                   .size = 34,
                                                   .iconSize = 18,
                                                   .key = QStringLiteral("orvik.pageHeader.back")},
                                                  wide);
        }
        // Title and suffix.
        QString title = options_.title;
        QString suffix;
        const int dash = options_.title.lastIndexOf(kChromeDash);
        if (lift && lift->title) {
            title = *lift->title;
        } else if (dash >= 0) {
            title = options_.title.left(dash);
            const bool plain = !(lift && (lift->tag || !lift->subtitle.value_or(QString()).isEmpty()));
            if (plain) suffix = options_.title.mid(dash);
        }
        auto* area = new ChromeTitleArea(title, suffix, lift);
        wide->titleArea = new window_frame::OrvikWindowDragArea(area, nullptr, wide);
        const auto titleStyle = orvikType(this).px(14.5).withWeight(600);
        const auto pillStyle = OrvikChromePill::labelStyle(this);
        const double scale = foundation::OrvikThemeHost::of(this).textScale();
        const double back = lift && lift->onBack ? 42 : 0;
        const double titleW = OrvikChromeTextWidths::of(title + suffix, titleStyle, scale);
        wide->wantedTitle = std::clamp(titleW + (lift && lift->tag ? 100 : 0), 120.0, 280.0) + back;
        wide->leastTitle = 120 + back;

        auto pillWidth = [&](const OrvikChromeAction& a) {
            return OrvikChromePill::widthFor(OrvikChromeTextWidths::of(a.label, pillStyle, scale), a.icon.has_value(),
                                             a.items.has_value());
        };
        // A control for an action: its pill (or round plus) or a menu around it.
        auto control = [&](const OrvikChromeAction& a, bool round) -> QWidget* {
            QWidget* face;
            const bool tappable = !a.items && a.onPressed;
            if (round) {
                face = new OrvikRoundIconButton({.icon = icons::plus,
                                                 .label = a.label,
                                                 .onTap = tappable ? liveTap(a) : std::function<void()>(),
                                                 .iconColor = t.isDark() ? t.canvas : t.surface,
                                                 .size = 34,
                                                 .iconSize = 16,
                                                 .fillColor = t.fill(),
                                                 .tooltip = true});
            } else {
                face = new OrvikChromePill(a.icon, a.label, tappable ? liveTap(a) : std::function<void()>(), a.primary,
                                           a.items.has_value());
            }
            QWidget* result = face;
            if (a.items) {
                std::vector<OrvikMenuItem> entries;
                addLiveEntries(entries, a, false);
                auto* m = new OrvikMenu(entries, face, {.key = a.chromeKey(), .align = OrvikMenuAlign::end});
                m->setFixedHeight(34);
                result = m;
            } else {
                face->setObjectName(a.chromeKey());
            }
            if (!a.enabled()) chromeBarDisable(result);
            result->setParent(wide);
            result->hide();
            return result;
        };
        const auto actions = wideActions();
        bool primaryTaken = false;
        for (const auto& a : actions) {
            if (a.overflow) continue;
            if (a.primary && !primaryTaken) {
                primaryTaken = true;
                wide->primaryPill = control(a, false);
                wide->primaryRound = control(a, true);
                wide->primaryWidth = pillWidth(a);
                continue;
            }
            wide->pills.push_back(control(a, false));
            wide->pillWidths.push_back(pillWidth(a));
        }
        if (options_.onSearch) {
            wide->searchPill = new OrvikChromeSearchPill(options_.onSearch, wide);
            wide->searchRound = new OrvikRoundIconButton({.icon = icons::search,
                                                          .label = searchLabel,
                                                          .onTap = options_.onSearch,
                                                          .iconColor = t.ink,
                                                          .size = 34,
                                                          .iconSize = 16,
                                                          .key = QStringLiteral("chrome.search")},
                                                         wide);
            wide->searchPill->hide();
            wide->searchRound->hide();
        }
        if (options_.onPos) {
            auto* pos = new OrvikChromePill(icons::store, QStringLiteral("POS"), options_.onPos, false, false, wide);
            pos->setObjectName(QStringLiteral("chrome.pos"));
            wide->pos = pos;
            wide->posWidth = OrvikChromeTextWidths::of(QStringLiteral("POS"), pillStyle, scale) + 50;
        }
        auto* moreFace = new OrvikRoundIconButton(
            {.icon = icons::ellipsis, .label = moreLabel, .iconColor = t.ink, .size = 34, .iconSize = 16});
        if (lift && !lift->moreKey.isEmpty()) moreFace->setProperty("orvikKey", lift->moreKey);
        moreFace->setFocusPolicy(Qt::StrongFocus);
        auto* more =
            new OrvikMenu({}, moreFace, {.key = QStringLiteral("chrome.more"), .align = OrvikMenuAlign::end}, wide);
        more->setItemsProvider([this] { return moreEntries(); });
        more->setFixedHeight(34);
        wide->more = more;
        content_ = new window_frame::OrvikWindowCaptionArea(48, wide);
    } else {
        setFixedHeight(60);
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(12, 8, 12, 8);
        layout->setSpacing(10);
        QPointer<OrvikPageHeaderClaim> claim = claim_;
        // The entries are gathered at the tap, so the sheet lists what the lift holds then.
        const std::function<void()> openSheet = [self = QPointer<OrvikChromeBar>(this)] {
            if (self) components::showOrvikActionsSheet(self, self->sheetEntries());
        };
        if (options_.onBack) {
            const auto captured = options_.onBack;
            layout->addWidget(new OrvikRoundIconButton({.icon = icons::chevronLeft,
                                                        .label = backLabel,
                                                        .onTap =
                                                            [claim, captured] {
                                                                if (claim && claim->lift() && claim->lift()->onBack)
                                                                    claim->lift()->onBack();
                                                                else
                                                                    captured();
                                                            },
                                                        .iconColor = t.ink,
                                                        .key = QStringLiteral("chrome.back")}));
        } else {
            auto* tile = new OrvikWorkspaceTile(options_.monogram, moreLabel, openSheet);
            tile->setObjectName(QStringLiteral("chrome.more"));
            layout->addWidget(tile);
        }
        auto* heading = new QWidget;
        auto* col = new QVBoxLayout(heading);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        const QString title = lift && !lift->title.value_or(QString()).isEmpty() ? *lift->title : options_.title;
        auto* titleText = new compact::OrvikLineText(title, [](const QWidget* w) {
            return orvikType(w).px(17).withWeight(600).withLetterSpacing(-0.17).withHeight(1.25).withColor(
                compact(w).ink);
        });
        titleText->setObjectName(QStringLiteral("chrome.title"));
        col->addStretch(1);
        col->addWidget(titleText);
        QString second;
        std::optional<QColor> dot;
        const QString liftSub = lift ? lift->subtitle.value_or(QString()) : QString();
        if (lift && lift->statusColor && !liftSub.isEmpty()) {
            second = liftSub;
            dot = lift->statusColor;
        } else {
            QStringList parts;
            if (!options_.subtitle.isEmpty()) parts << options_.subtitle;
            if (!liftSub.isEmpty()) parts << liftSub;
            second = parts.join(QStringLiteral(" · "));
        }
        if (!second.isEmpty()) col->addWidget(new ChromePhoneSubtitle(second, dot));
        col->addStretch(1);
        layout->addWidget(heading, 1);
        if (options_.onSearch)
            layout->addWidget(new OrvikRoundIconButton({.icon = icons::search,
                                                        .label = searchLabel,
                                                        .onTap = options_.onSearch,
                                                        .iconColor = t.ink,
                                                        .size = 44,
                                                        .iconSize = 18,
                                                        .key = QStringLiteral("chrome.search")}));
        // The primary action: the lift's first, else the bar's first primary chrome button.
        std::optional<OrvikChromeAction> primary;
        if (lift)
            for (const auto& a : lift->actions)
                if (a.primary && !a.overflow) {
                    primary = a;
                    break;
                }
        bool fromLift = primary.has_value();
        if (!primary)
            for (QWidget* v : options_.actions)
                if (auto* b = qobject_cast<OrvikChromeButton*>(v); b && b->options().primary) {
                    primary = OrvikChromeAction::describe(b);
                    break;
                }
        if (primary) {
            std::function<void()> tap;
            if (fromLift && primary->items) {
                // A lifted action with entries lists them in a sheet under its own label.
                std::vector<OrvikMenuItem> entries;
                addLiveEntries(entries, *primary, false);
                tap = [self = QPointer<OrvikChromeBar>(this), entries, title = primary->label] {
                    if (self) components::showOrvikActionsSheet(self, entries, title);
                };
            } else if (primary->onPressed) {
                tap = fromLift ? liveTap(*primary) : primary->onPressed;
            }
            layout->addWidget(new OrvikRoundIconButton({.icon = icons::plus,
                                                        .label = primary->label,
                                                        .onTap = tap,
                                                        .iconColor = t.isDark() ? t.canvas : t.surface,
                                                        .size = 44,
                                                        .iconSize = 19,
                                                        .fillColor = t.fill(),
                                                        .key = QStringLiteral("chrome.primary")}));
        }
        if (options_.onBack) {
            auto* face = new OrvikRoundIconButton({.icon = icons::ellipsis,
                                                   .label = moreLabel,
                                                   .onTap = openSheet,
                                                   .iconColor = t.ink,
                                                   .size = 44,
                                                   .iconSize = 19,
                                                   .key = QStringLiteral("chrome.more")});
            face->setFocusPolicy(Qt::StrongFocus);
            layout->addWidget(face);
        }
        content_ = row;
    }
    static_cast<QVBoxLayout*>(this->layout())->addWidget(content_);
    content_->show();
    if (wide_) wide_->layoutRow();
}

}  // namespace orvik_ui::shell
