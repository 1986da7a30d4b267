#include "orvik_ui/kit/kit_tooltip.hpp"

#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cmath>

namespace orvik_ui::kit {

using foundation::KitTheme;
using foundation::measureText;
using foundation::orvik;
using foundation::OrvikTextStyle;
using foundation::paintTextIn;

namespace {

class Bubble : public QWidget {
  public:
    Bubble(const QString& text, QWidget* themeSource)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), text_(text), source_(themeSource) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("kit.tooltip"));
        const OrvikTextStyle s = style();
        resize(static_cast<int>(std::ceil(measureText(text_, s) + 20)),
               static_cast<int>(std::ceil(s.lineHeight() + 10)));
    }
    OrvikTextStyle style() const {
        const KitTheme& k = orvik(source_);
        return k.textStyles[0].withSize(k.textStyles[0].sizeOr() - 1).withColor(k.colors.primaryForeground);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const KitTheme& k = orvik(source_);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), k.radii[0], k.radii[0]);
        p.fillPath(path, k.colors.primary);
        paintTextIn(p, QRectF(rect()), Qt::AlignCenter, text_, style(), false);
    }

  private:
    QString text_;
    QPointer<QWidget> source_;
};

}  // namespace

KitTooltip::KitTooltip(QWidget* target, const QString& text) : QObject(target), target_(target), text_(text) {
    target->installEventFilter(this);
}

KitTooltip* KitTooltip::attach(QWidget* target, const QString& text) {
    target->setAccessibleDescription(text);
    return new KitTooltip(target, text);
}

bool KitTooltip::isShowing() const { return bubble_ && bubble_->isVisible(); }

void KitTooltip::showNow() {
    if (!target_ || isShowing()) return;
    auto* b = new Bubble(text_, target_);
    const QPoint below = target_->mapToGlobal(QPoint(target_->width() / 2 - b->width() / 2, target_->height() + 6));
    b->move(below);
    b->show();
    bubble_ = b;
}

void KitTooltip::hideNow() {
    if (bubble_) bubble_->close();
}

bool KitTooltip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
            case QEvent::ToolTip:
                showNow();
                return true;
            case QEvent::Leave:
            case QEvent::MouseButtonPress:
            case QEvent::Hide:
                hideNow();
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orvik_ui::kit
