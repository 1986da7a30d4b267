#include "shell/tab_bar.hpp"

#include "backoffice/tap_surface.hpp"
#include "orvik_ui/menu/context_menu.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/scroll_background.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_tooltip.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QContextMenuEvent>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

namespace orvik_ui::shell {

using namespace std::chrono_literals;
using foundation::compact;
using foundation::orvikText;
using foundation::orvikType;

namespace {

constexpr int kTabLabelMax = 180;

foundation::OrvikTextStyle tabTextStyle(const QWidget* w, bool active) {
    return orvikType(w).px(12.5).withWeight(active ? 600 : 500).withColor(active ? compact(w).ink : compact(w).inkSoft);
}

// A 32-high rounded surface: filled when active; a right click asks for the tab list.
class TabSurface : public backoffice::OrvikTapSurface {
  public:
    TabSurface(std::function<void()> onTap, std::function<void(QPoint)> onMenu)
        : OrvikTapSurface(std::move(onTap)), onMenu_(std::move(onMenu)) {
        setFixedHeight(32);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setProperty("orvikSemanticButton", true);
        foundation::watchOrvikTheme(this);
    }
    void setActive(bool active) {
        active_ = active;
        setProperty("orvikSelected", active);
        update();
    }
    bool active() const { return active_; }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::RightButton && onMenu_) onMenu_(e->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) OrvikTapSurface::mouseReleaseEvent(e);
    }
    void paintBody(QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        if (active_)
            p.fillPath(shape, compact(this).surface);
        else if (hovered() || hasFocus())
            p.fillPath(shape, foundation::withAlpha(compact(this).ink, 0.05));
    }

  private:
    std::function<void(QPoint)> onMenu_;
    bool active_ = false;
};

class HomeTab : public TabSurface {
  public:
    HomeTab(std::function<void()> onTap, std::function<void(QPoint)> onMenu)
        : TabSurface(std::move(onTap), std::move(onMenu)) {
        setObjectName(QStringLiteral("tab.home"));
    }
    QString label() const { return orvik_ui::foundation::l10n(this).kitHome(); }
    QSize sizeHint() const override {
        return QSize(int(12 + 14 + 7 + foundation::measureText(label(), tabTextStyle(this, true)) + 12), 32);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        setAccessibleName(label());
        QPainter p(this);
        paintBody(p);
        foundation::paintIcon(p, QRectF(12, 0, 14, height()), icons::home, 14, compact(this).inkFaint);
        foundation::paintTextIn(p, QRectF(33, 0, width() - 33 - 12, height()), Qt::AlignLeft | Qt::AlignVCenter,
                                label(), tabTextStyle(this, active()));
    }
};

class NewTabButton : public TabSurface {
  public:
    explicit NewTabButton(std::function<void()> onTap) : TabSurface(std::move(onTap), {}) {
        setObjectName(QStringLiteral("tab.new"));
        setFixedWidth(32);
        const QString label = orvik_ui::foundation::l10n(this).kitNewTab();
        setAccessibleName(label);
        kit::KitTooltip::attach(this, label + QStringLiteral("  ⌘T"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintBody(p);
        foundation::paintIcon(p, QRectF(rect()), icons::plus, 14, compact(this).inkFaint);
    }
};

// The close target of a tab: the cross, reaching to the tab's right edge.
class TabClose : public backoffice::OrvikTapSurface {
  public:
    explicit TabClose(std::function<void()> onTap) : OrvikTapSurface(std::move(onTap)) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setProperty("orvikSemanticButton", true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hovered() || hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(foundation::withAlpha(compact(this).ink, 0.08));
            p.drawEllipse(QRectF(2, (height() - 20) / 2.0, 20, 20));
        }
        foundation::paintIcon(p, QRectF(2, 0, 20, height()), icons::x, 12, compact(this).inkFaint);
    }
};

// One open page: its label (cut at 180 with an ellipsis) and its close target.
class TabView : public TabSurface {
  public:
    TabView(const QString& id, std::function<void()> onSelect, std::function<void()> onClose,
            std::function<void(QPoint)> onMenu)
        : TabSurface(std::move(onSelect), std::move(onMenu)) {
        setObjectName(QStringLiteral("tab.") + id);
        close_ = new TabClose(std::move(onClose));
        close_->setParent(this);
        close_->setObjectName(QStringLiteral("tab.") + id + QStringLiteral(".close"));
    }
    void setLabel(const QString& label) {
        label_ = label;
        setAccessibleName(label);
        close_->setAccessibleName(orvik_ui::foundation::l10n(this).kitClosePrefix() + label);
        setToolTip(label);
        setFixedWidth(sizeHint().width());
        update();
    }
    QString shownLabel() const {
        return foundation::elideText(label_, tabTextStyle(this, active()),
                                     std::min(double(kTabLabelMax), width() - 12.0 - 28));
    }
    double labelWidth() const {
        return std::min<double>(kTabLabelMax, foundation::measureText(label_, tabTextStyle(this, true)));
    }
    QSize sizeHint() const override { return QSize(int(std::ceil(12 + labelWidth() + 4 + 24)), 32); }

  protected:
    void resizeEvent(QResizeEvent*) override { close_->setGeometry(width() - 28, 0, 28, height()); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintBody(p);
        foundation::paintTextIn(p, QRectF(12, 0, std::min<double>(kTabLabelMax, width() - 12 - 28), height()),
                                Qt::AlignLeft | Qt::AlignVCenter, label_, tabTextStyle(this, active()));
    }

  private:
    QString label_;
    TabClose* close_;
};

}  // namespace

OrvikTabBar::OrvikTabBar(OrvikTabBarOptions options, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tab.bar"));
    setFixedHeight(44);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(0);
    home_ = new HomeTab(
        [this] {
            if (options_.onHome) options_.onHome();
        },
        [this](QPoint global) { openList(mapTo(window(), mapFromGlobal(global)), std::nullopt); });
    row->addWidget(home_);
    row->addSpacing(4);
    strip_ = new QScrollArea;
    strip_->setFrameShape(QFrame::NoFrame);
    strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setWidgetResizable(true);
    foundation::clearScrollBackground(strip_);
    stripBody_ = new QWidget;
    stripRow_ = new QHBoxLayout(stripBody_);
    stripRow_->setContentsMargins(0, 0, 0, 0);
    stripRow_->setSpacing(4);
    stripRow_->addStretch(1);
    strip_->setWidget(stripBody_);
    row->addWidget(strip_, 1);
    newTab_ = new NewTabButton([this] {
        if (options_.onNewTab) options_.onNewTab();
    });
    row->addWidget(newTab_);
    row->addStretch(0);
    foundation::watchOrvikTheme(this);
    options_ = std::move(options);
    sync();
}

void OrvikTabBar::setOptions(OrvikTabBarOptions options) {
    const bool reveal = options.activeId != options_.activeId || options.tabs.size() != options_.tabs.size();
    options_ = std::move(options);
    sync();
    if (reveal && options_.activeId) {
        QPointer<OrvikTabBar> self = this;
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible()) self->revealActive();
        });
    }
}

void OrvikTabBar::sync() {
    home_->setVisible(options_.showHome);
    static_cast<TabSurface*>(home_)->setActive(options_.homeActive);
    newTab_->setVisible(options_.canOpenTab);
    // Views of ids that left go; new ids get a view; the rest are kept.
    QHash<QString, QPointer<QWidget>> kept;
    for (const OrvikTab& tab : options_.tabs) {
        auto* view = static_cast<TabView*>(views_.take(tab.id).data());
        if (!view) {
            const QString id = tab.id;
            view = new TabView(
                id,
                [this, id] {
                    if (options_.onSelect) options_.onSelect(id);
                },
                [this, id] {
                    if (options_.onClose) options_.onClose(id);
                },
                [this, id](QPoint global) { openList(mapTo(window(), mapFromGlobal(global)), id); });
        }
        view->setLabel(tab.label);
        view->setActive(options_.activeId == tab.id);
        kept.insert(tab.id, view);
    }
    for (auto& old : views_)
        if (old) old->deleteLater();
    views_ = kept;
    while (stripRow_->count() > 0) stripRow_->takeAt(0);
    for (const OrvikTab& tab : options_.tabs) stripRow_->addWidget(views_.value(tab.id));
    stripRow_->addStretch(1);
    if (options_.trailing && options_.trailing->parentWidget() != this) {
        auto* row = static_cast<QHBoxLayout*>(layout());
        row->addSpacing(6);
        row->addWidget(options_.trailing);
    }
    // The strip grows with its tabs up to the room it has, so "New tab" follows the last one.
    int natural = 0;
    for (const OrvikTab& tab : options_.tabs) natural += views_.value(tab.id)->sizeHint().width() + 4;
    strip_->setMaximumWidth(std::max(0, natural));
}

QWidget* OrvikTabBar::tabView(const QString& id) const { return views_.value(id); }

std::vector<menu::OrvikMenuItem> OrvikTabBar::listEntries(std::optional<QString> id) const {
    std::vector<menu::OrvikMenuItem> out;
    if (options_.tabs.empty()) return out;
    const std::optional<QString> target = id ? id : options_.activeId;
    for (const OrvikTab& tab : options_.tabs) {
        const QString tabId = tab.id;
        auto onSelect = options_.onSelect;
        out.push_back({.label = tab.label,
                       .action =
                           [onSelect, tabId] {
                               if (onSelect) onSelect(tabId);
                           },
                       .icon = options_.activeId == tab.id ? icons::check : icons::file,
                       .key = QStringLiteral("tab.list.") + tab.id});
    }
    if (options_.onCloseOthers && target) {
        auto onCloseOthers = options_.onCloseOthers;
        const QString t = *target;
        out.push_back({.label = orvik_ui::foundation::l10n(this).kitCloseOthers(),
                       .action = [onCloseOthers, t] { onCloseOthers(t); },
                       .icon = icons::x,
                       .enabled = options_.tabs.size() >= 2,
                       .key = QStringLiteral("tab.list.closeOthers")});
    }
    if (options_.onCloseAll)
        out.push_back({.label = orvik_ui::foundation::l10n(this).kitCloseAll(),
                       .action = options_.onCloseAll,
                       .icon = icons::circleX,
                       .key = QStringLiteral("tab.list.closeAll")});
    return out;
}

void OrvikTabBar::openList(QPointF windowPosition, std::optional<QString> id) {
    if (options_.tabs.empty()) return;  // no tabs: right clicks do nothing
    if (auto* route = menu::showOrvikContextMenu(this, listEntries(id), windowPosition))
        route->setObjectName(QStringLiteral("tab.list"));
}

void OrvikTabBar::revealActive() {
    if (!options_.activeId) return;
    QWidget* view = views_.value(*options_.activeId);
    if (!view) return;
    QScrollBar* bar = strip_->horizontalScrollBar();
    const int centre = view->x() + view->width() / 2 - strip_->viewport()->width() / 2;
    const int target = std::clamp(centre, bar->minimum(), bar->maximum());
    const auto duration = motion::OrvikMotion::of(this, 150ms);
    if (reveal_) reveal_->stop();
    if (duration.count() == 0) {
        bar->setValue(target);
        return;
    }
    reveal_ = new QVariantAnimation(this);
    reveal_->setDuration(int(duration.count()));
    reveal_->setStartValue(bar->value());
    reveal_->setEndValue(target);
    reveal_->setEasingCurve(QEasingCurve::OutCubic);
    connect(reveal_, &QVariantAnimation::valueChanged, bar, [bar](const QVariant& v) { bar->setValue(v.toInt()); });
    reveal_->start(QAbstractAnimation::DeleteWhenStopped);
}

void OrvikTabBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), compact(this).canvas);
}

}  // namespace orvik_ui::shell
