#include "motion/page_transition.hpp"

#include "orvik_ui/motion/curves.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace orvik_ui::motion {

double OrvikFadePageTransitionsBuilder::opacityAt(double t, bool forward) {
    return forward ? easeOutCubic(t) : easeInCubic(t);
}

bool OrvikFadePageTransitionsBuilder::run(QWidget* page, bool forward, std::function<void()> done) {
    if (OrvikMotion::reduced(page)) {
        page->setGraphicsEffect(nullptr);
        if (done) done();
        return false;
    }
    auto* effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(forward ? 0.0 : 1.0);
    page->setGraphicsEffect(effect);
    auto* anim = new QVariantAnimation(page);
    anim->setDuration(static_cast<int>(duration().count()));
    // The primary animation runs 0 → 1 when pushed and 1 → 0 when popped.
    anim->setStartValue(forward ? 0.0 : 1.0);
    anim->setEndValue(forward ? 1.0 : 0.0);
    QPointer<QGraphicsOpacityEffect> guard(effect);
    QObject::connect(anim, &QVariantAnimation::valueChanged, page, [guard, forward](const QVariant& v) {
        if (guard) guard->setOpacity(opacityAt(v.toDouble(), forward));
    });
    QPointer<QWidget> target(page);
    QObject::connect(anim, &QVariantAnimation::finished, page, [target, forward, done] {
        // A page that is fully in needs no effect; drawing without one is cheaper.
        if (target && forward) target->setGraphicsEffect(nullptr);
        if (done) done();
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

}  // namespace orvik_ui::motion
