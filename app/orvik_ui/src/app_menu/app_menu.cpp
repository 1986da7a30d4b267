#include "orvik_ui/app_menu/app_menu.hpp"

#include "app_menu/menu_panel.hpp"
#include "app_menu/rail.hpp"
#include "app_menu/sidebar_body.hpp"
#include "kit/kit_popover.hpp"
#include "orvik_ui/menu/context_menu.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QApplication>
#include <QEasingCurve>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace orvik_ui::app_menu {

using namespace std::chrono_literals;
using foundation::compact;

namespace {

// The floating panel's frame: a deep shadow; the panel fades in and slides in from 4 % of its
// width to the left.
class AppMenuFloatingFrame : public QWidget {
  public:
    explicit AppMenuFloatingFrame(QWidget* parent) : QWidget(parent) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        // The panel fades inside the frame; the frame itself carries the shadow.
        body = new QWidget;
        auto* bl = new QVBoxLayout(body);
        bl->setContentsMargins(0, 0, 0, 0);
        fade = new QGraphicsOpacityEffect(body);
        fade->setOpacity(1);
        body->setGraphicsEffect(fade);
        l->addWidget(body);
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(40);
        shadow->setOffset(0, 12);
        shadow->setColor(QColor(0, 0, 0, compact(parent).isDark() ? 140 : 60));
        setGraphicsEffect(shadow);
    }
    double progress = 1;
    QWidget* body;
    QGraphicsOpacityEffect* fade;
};

bool appMenuInsidePopup(QObject* target) {
    for (QObject* o = target; o; o = o->parent())
        if (qobject_cast<menu::OrvikContextMenuRoute*>(o) || qobject_cast<kit::KitPopover*>(o)) return true;
    return false;
}

}  // namespace

OrvikAppMenu::OrvikAppMenu(OrvikAppMenuOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), pinned_(options_.pinned) {
    setObjectName(QStringLiteral("app.menu"));
    openId_ = initialModule();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    rebuildBody();
    setFixedWidth(targetWidth());
    foundation::watchOrvikTheme(this);
}

OrvikAppMenu::~OrvikAppMenu() {
    if (filtering_) qApp->removeEventFilter(this);
    if (floatingPanel_) delete floatingPanel_;
}

int OrvikAppMenu::targetWidth() const {
    if (options_.modules.empty()) return 0;
    return pinned_ ? kPinnedWidth : kRailWidth;
}

QString OrvikAppMenu::initialModule() const {
    if (options_.activeModule) return *options_.activeModule;
    if (!options_.modules.empty()) return options_.modules.front().id;
    return QString();
}

OrvikModule OrvikAppMenu::openModuleValue() const {
    for (const auto& m : options_.modules)
        if (m.id == openId_) return m;
    return options_.modules.empty() ? OrvikModule{} : options_.modules.front();
}

void OrvikAppMenu::rebuildBody() {
    if (body_) {
        body_->hide();
        body_->deleteLater();
        body_ = nullptr;
    }
    if (options_.modules.empty()) return;
    body_ = new OrvikSidebarBody({.modules = options_.modules,
                                  .activeModule = options_.activeModule,
                                  .workspace = options_.workspace,
                                  .account = options_.account,
                                  .wide = pinned_,
                                  .onModule = [this](const QString& id) { openModule(id); },
                                  .railToggle = true,
                                  .onToggle = [this] { toggleFromRail(); },
                                  .topInset = options_.topInset,
                                  .gapTop = 12,
                                  .gapMiddle = 6,
                                  .gapBottom = 12});
    layout()->addWidget(body_);
    refreshBody();
}

void OrvikAppMenu::refreshBody() {
    if (!body_) return;
    const bool expanded = pinned_ || floating();
    body_->setSelection(expanded ? std::optional<QString>(openId_) : std::nullopt, options_.activeModule);
    body_->setToggleOpen(expanded);
    auto* current = qobject_cast<OrvikMenuPanel*>(body_->panel());
    if (pinned_) {
        const OrvikModule module = openModuleValue();
        const OrvikMenuContent content = options_.contentFor ? options_.contentFor(openId_) : OrvikMenuContent{};
        if (current && current->options().module.id == module.id) {
            current->setContent(content, options_.activeEntry);
        } else {
            body_->setPanel(new OrvikMenuPanel({.module = module,
                                                .content = content,
                                                .activeEntry = options_.activeEntry,
                                                .mode = OrvikMenuPanelMode::pinned,
                                                .onPin = [this] { setPinned(false); }}));
        }
    } else if (current) {
        body_->setPanel(nullptr);
    }
    if (floatingPanel_) {
        const OrvikModule module = openModuleValue();
        const OrvikMenuContent content = options_.contentFor ? options_.contentFor(openId_) : OrvikMenuContent{};
        if (floatingContent_ && floatingContent_->options().module.id == module.id) {
            floatingContent_->setContent(content, options_.activeEntry);
        } else {
            // Another module starts a fresh list, scrolled to the top.
            auto* panel = new OrvikMenuPanel({.module = module,
                                              .content = content,
                                              .activeEntry = options_.activeEntry,
                                              .mode = OrvikMenuPanelMode::floating,
                                              .onDone = [this] { close(); },
                                              .onPin = [this] { setPinned(true); },
                                              .onClose = [this] { close(); }});
            panel->setObjectName(QStringLiteral("menu.panel.") + openId_);
            QLayout* fl = static_cast<AppMenuFloatingFrame*>(floatingPanel_.data())->body->layout();
            if (floatingContent_) {
                fl->removeWidget(floatingContent_);
                floatingContent_->hide();
                floatingContent_->deleteLater();
            }
            fl->addWidget(panel);
            floatingContent_ = panel;
        }
    }
}

void OrvikAppMenu::setOptions(OrvikAppMenuOptions options) {
    const bool wasLocked = options_.locked;
    const bool structure =
        options.modules.size() != options_.modules.size() ||
        !std::equal(options.modules.begin(), options.modules.end(), options_.modules.begin(),
                    [](const OrvikModule& a, const OrvikModule& b) {
                        return a.id == b.id && a.label == b.label && a.icon == b.icon && a.signal == b.signal;
                    }) ||
        options.workspace.name != options_.workspace.name ||
        options.account.has_value() != options_.account.has_value() || options.topInset != options_.topInset;
    const bool pinChanged = options.pinned != options_.pinned;
    const bool activeChanged = options.activeModule != options_.activeModule;
    options_ = std::move(options);
    if (pinChanged) {
        // The owner's value wins and is not reported back.
        if (options_.pinned) close();
        pinned_ = options_.pinned;
    }
    if (activeChanged && options_.activeModule && !floating()) openId_ = *options_.activeModule;
    if (std::none_of(options_.modules.begin(), options_.modules.end(),
                     [&](const OrvikModule& m) { return m.id == openId_; }))
        openId_ = initialModule();
    if (structure || pinChanged)
        rebuildBody();
    else
        refreshBody();
    animateWidth();
    if (!wasLocked && options_.locked) {
        QPointer<OrvikAppMenu> self = this;
        QTimer::singleShot(0, this, [self] {
            if (!self || !self->options_.locked || !self->floating()) return;
            self->close();
            if (self->options_.activeModule) {
                self->openId_ = *self->options_.activeModule;
                self->refreshBody();
            }
        });
    }
}

void OrvikAppMenu::openModule(const QString& id) {
    if (options_.locked) return;
    if (pinned_) {
        openId_ = id;
        refreshBody();
        return;
    }
    if (floating() && openId_ == id) {
        close();
        return;
    }
    openId_ = id;
    if (!floating()) showFloating();
    refreshBody();
}

void OrvikAppMenu::toggleFromRail() {
    if (pinned_)
        setPinned(false);
    else if (!floating())
        openModule(initialModule());
    else
        close();
}

void OrvikAppMenu::close() {
    if (!floating()) return;
    // The tap that closes the panel may come from inside it: it goes at the next turn.
    QWidget* panel = floatingPanel_;
    floatingPanel_ = nullptr;
    floatingContent_ = nullptr;
    panel->hide();
    panel->setParent(nullptr);
    panel->deleteLater();
    if (filtering_) {
        qApp->removeEventFilter(this);
        filtering_ = false;
    }
    refreshBody();
}

void OrvikAppMenu::setPinned(bool value) {
    if (value == pinned_) return;
    if (value) close();
    pinned_ = value;
    // The pinned panel opens on the current page's module, not the one that floated.
    if (value && !floating()) openId_ = initialModule();
    rebuildBody();
    animateWidth();
    if (options_.onPinnedChanged) options_.onPinnedChanged(value);
}

void OrvikAppMenu::showFloating() {
    if (options_.locked || !window()) return;
    auto* frame = new AppMenuFloatingFrame(window());
    frame->setObjectName(QStringLiteral("menu.floating"));
    floatingPanel_ = frame;
    const auto duration = motion::OrvikMotion::of(this, 140ms);
    if (duration.count() > 0) {
        frame->progress = 0;
        frame->fade->setOpacity(0);
    }
    placeFloating();
    frame->show();
    frame->raise();
    if (duration.count() > 0) {
        auto* anim = new QVariantAnimation(frame);
        anim->setDuration(int(duration.count()));
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        QPointer<QWidget> guard = frame;
        connect(anim, &QVariantAnimation::valueChanged, frame, [this, guard](const QVariant& v) {
            if (!guard) return;
            auto* f = static_cast<AppMenuFloatingFrame*>(guard.data());
            f->progress = v.toDouble();
            f->fade->setOpacity(v.toDouble());
            placeFloating();
        });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    if (!filtering_) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
}

void OrvikAppMenu::placeFloating() {
    if (!floatingPanel_) return;
    QWidget* win = window();
    const QPoint origin = mapTo(win, QPoint(0, 0));
    const double top = options_.topInset + 8;
    const int available = win->height() - origin.y();
    const int height = std::max(int(available - top - 30 - 6), 240);
    const double progress = static_cast<AppMenuFloatingFrame*>(floatingPanel_.data())->progress;
    const int slide = int(std::round((1 - progress) * -0.04 * kFloatingWidth));
    floatingPanel_->setGeometry(origin.x() + 72 + slide, origin.y() + int(top), kFloatingWidth, height);
}

void OrvikAppMenu::animateWidth() {
    const int target = targetWidth();
    if (width() == target && minimumWidth() == target) return;
    const auto duration = motion::OrvikMotion::of(this, 150ms);
    if (widthAnimation_) widthAnimation_->stop();
    if (duration.count() == 0 || !isVisible()) {
        setFixedWidth(target);
        return;
    }
    widthAnimation_ = new QVariantAnimation(this);
    widthAnimation_->setDuration(int(duration.count()));
    widthAnimation_->setStartValue(width());
    widthAnimation_->setEndValue(target);
    widthAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(widthAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setFixedWidth(v.toInt()); });
    widthAnimation_->start(QAbstractAnimation::DeleteWhenStopped);
}

bool OrvikAppMenu::eventFilter(QObject* watched, QEvent* event) {
    if (!floating()) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && !pinned_ && !options_.locked) {
        auto* target = qobject_cast<QWidget*>(watched);
        if (target) {
            // Decided by where the press lands: a press may reach containers of the menu too.
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            const bool inMenu = rect().contains(mapFromGlobal(at));
            const bool inPanel = floatingPanel_->rect().contains(floatingPanel_->mapFromGlobal(at));
            if (!inMenu && !inPanel && !appMenuInsidePopup(target)) {
                close();
                return true;  // the press that closed the panel does not also press what lies beneath
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OrvikAppMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), compact(this).canvas);
}

void OrvikAppMenu::resizeEvent(QResizeEvent*) { placeFloating(); }
void OrvikAppMenu::moveEvent(QMoveEvent*) { placeFloating(); }

}  // namespace orvik_ui::app_menu
