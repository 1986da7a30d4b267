#include "app_menu/app_menu.hpp"
#include "app_menu/menu_panel.hpp"
#include "app_menu/sidebar_body.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QEasingCurve>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace orvik_ui::app_menu {

using namespace std::chrono_literals;
using foundation::compact;

namespace {

// The drawer route: a barrier over the window and the drawer sliding in from the left.
class MenuDrawerRoute : public QWidget {
  public:
    MenuDrawerRoute(QWidget* window, OrvikMenuDrawerOptions options, std::function<void()> onClosed)
        : QWidget(window), options_(std::move(options)), onClosed_(std::move(onClosed)) {
        setObjectName(QStringLiteral("menu.drawerRoute"));
        setAccessibleName(orvik_ui::foundation::l10n(this).kitCloseTheMenu());
        openId_ = options_.module.value_or(options_.activeModule.value_or(options_.modules.front().id));
        drawer_ = new QWidget(this);
        drawer_->setObjectName(QStringLiteral("menu.drawer"));
        drawer_->setAutoFillBackground(false);
        auto* l = new QVBoxLayout(drawer_);
        l->setContentsMargins(0, 0, 0, 0);
        body_ = new OrvikSidebarBody({.modules = options_.modules,
                                      .openModule = openId_,
                                      .activeModule = options_.activeModule,
                                      .workspace = options_.workspace,
                                      .account = options_.account,
                                      .wide = true,
                                      .onModule =
                                          [this](const QString& id) {
                                              openId_ = id;
                                              body_->setSelection(openId_, options_.activeModule);
                                              body_->setPanel(panel());
                                          },
                                      .drawer = true,
                                      .gapTop = 8,
                                      .gapMiddle = 8,
                                      .gapBottom = 24});
        body_->setPanel(panel());
        l->addWidget(body_);
        setGeometry(window->rect());
        window->installEventFilter(this);
        place(0);
        show();
        raise();
        const auto duration = motion::OrvikMotion::of(this, 200ms);
        if (duration.count() > 0) {
            auto* anim = new QVariantAnimation(this);
            anim->setDuration(int(duration.count()));
            anim->setStartValue(0.0);
            anim->setEndValue(1.0);
            anim->setEasingCurve(QEasingCurve::OutCubic);
            connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { place(v.toDouble()); });
            anim->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            place(1);
        }
    }
    ~MenuDrawerRoute() override {
        if (onClosed_) onClosed_();
    }
    void closeRoute() {
        hide();
        deleteLater();
    }
    QString openId() const { return openId_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == parentWidget() && e->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            place(progress_);
        }
        return QWidget::eventFilter(watched, e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (!drawer_->geometry().contains(e->position().toPoint())) closeRoute();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setOpacity(progress_);
        p.fillRect(rect(), compact(this).isDark() ? QColor::fromRgba(0x8C000000) : QColor::fromRgba(0x570F2B47));
        p.setOpacity(1);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const QRectF r = drawer_->geometry();
        shape.addRoundedRect(r.adjusted(-24, 0, 0, 0), 24, 24);
        p.fillPath(shape, compact(this).surface);
    }

  private:
    QWidget* panel() {
        OrvikModule module = options_.modules.front();
        for (const auto& m : options_.modules)
            if (m.id == openId_) module = m;
        auto close = [this] { closeRoute(); };
        auto* panel =
            new OrvikMenuPanel({.module = module,
                                .content = options_.contentFor ? options_.contentFor(openId_) : OrvikMenuContent{},
                                .activeEntry = options_.activeEntry,
                                .mode = OrvikMenuPanelMode::drawer,
                                .onDone = close,
                                .onClose = close});
        return panel;
    }
    void place(double progress) {
        progress_ = progress;
        const int w = orvikMenuDrawerWidth(width());
        drawer_->setGeometry(int(std::round(-w * (1 - progress))), 0, w, height());
        update();
    }

    OrvikMenuDrawerOptions options_;
    std::function<void()> onClosed_;
    QString openId_;
    QWidget* drawer_;
    OrvikSidebarBody* body_;
    double progress_ = 0;
};

}  // namespace

int orvikMenuDrawerWidth(int windowWidth) { return std::min(windowWidth - 40, 350); }

QWidget* showOrvikMenuDrawer(QWidget* context, OrvikMenuDrawerOptions options, std::function<void()> onClosed) {
    if (options.modules.empty()) {
        if (onClosed) onClosed();
        return nullptr;
    }
    return new MenuDrawerRoute(context->window(), std::move(options), std::move(onClosed));
}

}  // namespace orvik_ui::app_menu
