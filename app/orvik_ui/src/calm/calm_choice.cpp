#include "calm/calm_choice.hpp"
#include "orvik_ui/calm/calm_glyph.hpp"

#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/category_colors.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/motion.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik_ui::calm {

using foundation::compact;
using foundation::isCompact;
using foundation::OrvikCalm;
using foundation::OrvikCompactTokens;
using foundation::orvikType;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using kit::KitText;
using motion::OrvikAnimationController;
using motion::OrvikMotion;
using motion::OrvikPressable;
using motion::OrvikPressableOptions;
using motion::OrvikPressShape;

namespace {

constexpr std::chrono::milliseconds kCardMotion(120);

QSize ceilSize(QSizeF s) {
    return QSize(static_cast<int>(std::ceil(s.width())), static_cast<int>(std::ceil(s.height())));
}

// The picture of a card, in its compact or full form.
class Visual : public QWidget {
  public:
    Visual(OrvikCalmVisual visual, bool compactForm, QWidget* parent)
        : QWidget(parent), visual_(std::move(visual)), compact_(compactForm) {
        setObjectName(QStringLiteral("calm.choice.visual"));
        setProperty("orvikAccessibilityHidden", true);
        setFixedSize(ceilSize(orvikCalmVisualSize(visual_, compact_)));
        if (const auto* ill = std::get_if<OrvikCalmIllustration>(&visual_)) {
            // Decoded at the device size, never upscaled; a picture that fails to load shows nothing.
            const double side = width() * devicePixelRatioF();
            QImageReader reader(ill->image);
            const QSize natural = reader.size();
            if (natural.isValid() && natural.width() > side)
                reader.setScaledSize(natural.scaled(static_cast<int>(std::ceil(side)),
                                                    static_cast<int>(std::ceil(side)), Qt::KeepAspectRatio));
            image_ = reader.read();
        }
        watchOrvikTheme(this);
    }
    bool hasImage() const { return !image_.isNull(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const OrvikCompactTokens& t = compact(this);
        const QRectF box(rect());
        if (const auto* g = std::get_if<OrvikCalmGlyph>(&visual_)) {
            const double s = compact_ ? 28 : g->size;
            p.save();
            if (g->rotated) {
                p.translate(box.center());
                p.rotate(90);
                p.translate(-box.center());
            }
            paintIcon(p, box, g->icon, s, t.ink);
            p.restore();
            if (g->overlay) paintIcon(p, box, *g->overlay, 0.56 * s, t.ink);
        } else if (const auto* sym = std::get_if<OrvikCalmSymbol>(&visual_)) {
            paintTextIn(p, box, Qt::AlignCenter, sym->text,
                        orvikType(this).px(compact_ ? 22 : 38).withWeight(600).withColor(t.ink));
        } else if (const auto* m = std::get_if<OrvikCalmMonogram>(&visual_)) {
            QPainterPath disc;
            disc.addEllipse(box);
            p.fillPath(disc, t.accentTint);
            paintTextIn(p, box, Qt::AlignCenter, m->letters,
                        orvikType(this).px(compact_ ? 18 : 28).withWeight(600).withColor(t.accentInk));
        } else if (!image_.isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            const QSizeF fitted = QSizeF(image_.size()).scaled(box.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), image_);
        }
    }

  private:
    OrvikCalmVisual visual_;
    bool compact_;
    QImage image_;
};

// The accent disc with a check in front of a point.
class PointTick : public QWidget {
  public:
    explicit PointTick(QWidget* parent) : QWidget(parent) {
        setFixedSize(18, 19);
        watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath disc;
        disc.addEllipse(QRectF(0, 1, 18, 18));
        p.fillPath(disc, compact(this).accent);
        paintIcon(p, QRectF(0, 1, 18, 18), icons::check, 12, Qt::white);
    }
};

}  // namespace

QSizeF orvikCalmVisualSize(const OrvikCalmVisual& visual, bool c) {
    if (const auto* g = std::get_if<OrvikCalmGlyph>(&visual)) {
        const double side = c ? 52 : g->size + 24;
        return {side, side};
    }
    if (std::holds_alternative<OrvikCalmSymbol>(visual)) return c ? QSizeF(52, 52) : QSizeF(72, 72);
    if (std::holds_alternative<OrvikCalmMonogram>(visual)) return c ? QSizeF(52, 52) : QSizeF(88, 88);
    const double side = c ? 64 : std::get<OrvikCalmIllustration>(visual).size;
    return {side, side};
}

// ---- Choice card -----------------------------------------------------------------

class OrvikCalmChoiceCard::Check : public QWidget {
  public:
    explicit Check(OrvikCalmChoiceCard* card) : QWidget(nullptr), card_(card) {
        setFixedSize(28, 28);
        setProperty("orvikAccessibilityHidden", true);
        watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const double o = card_->checkOpacity();
        if (o <= 0) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(o);
        QPainterPath disc;
        disc.addEllipse(QRectF(rect()));
        p.fillPath(disc, compact(this).accent);
        paintIcon(p, QRectF(rect()), icons::check, 17, Qt::white);
    }

  private:
    OrvikCalmChoiceCard* card_;
};

class OrvikCalmChoiceCard::Face : public QWidget {
  public:
    explicit Face(OrvikCalmChoiceCard* card) : QWidget(nullptr), card_(card) { watchOrvikTheme(this); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double bw = card_->borderWidth();
        const QRectF r = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
        const double radius = card_->cornerRadius();
        QPainterPath shape;
        shape.addRoundedRect(r, radius, radius);
        p.fillPath(shape, card_->fillColor());
        const QColor border = card_->borderColor();
        if (border.alpha() > 0) {
            p.setPen(QPen(border, bw));
            p.drawPath(shape);
        }
    }
    void resizeEvent(QResizeEvent*) override {
        if (!card_->isCompactForm() && card_->check_) card_->check_->move(width() - 14 - 28, 14);
    }

  private:
    OrvikCalmChoiceCard* card_;
};

OrvikCalmChoiceCard::OrvikCalmChoiceCard(OrvikCalmChoiceCardOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    checkRun_ = new OrvikAnimationController(static_cast<int>(kCardMotion.count()), this, options_.selected ? 1 : 0);
    connect(checkRun_, &OrvikAnimationController::ticked, this, [this] {
        if (check_) check_->update();
    });
    if (options_.footer) options_.footer->setParent(this);
    setAccessibleName(options_.title);
    setProperty("orvikSemanticButton", true);
    setProperty("orvikSemanticInMutuallyExclusiveGroup", true);
    setProperty("orvikSemanticSelected", options_.selected);
    watchOrvikTheme(this);
    build();
}

bool OrvikCalmChoiceCard::isCompactForm() const { return options_.compact.value_or(isCompact(this)); }
bool OrvikCalmChoiceCard::pointsShown() const { return !options_.points.isEmpty() && !isCompactForm(); }

Qt::Alignment OrvikCalmChoiceCard::textAlignment() const {
    return (!options_.points.isEmpty() || isCompactForm()) ? Qt::AlignLeft : Qt::AlignHCenter;
}

QColor OrvikCalmChoiceCard::fillColor() const {
    return options_.outlined ? QColor(Qt::transparent) : OrvikCalm::tint(this);
}

QColor OrvikCalmChoiceCard::borderColor() const {
    const OrvikCompactTokens& t = compact(this);
    if (options_.selected) return t.accent;
    if (options_.outlined) return withAlpha(t.inkFaint, t.inkFaint.alphaF() * 0.6);
    return Qt::transparent;
}

double OrvikCalmChoiceCard::borderWidth() const { return options_.selected ? 2 : 1.5; }
double OrvikCalmChoiceCard::checkOpacity() const { return checkRun_->value(); }

void OrvikCalmChoiceCard::activate() {
    if (options_.onTap) options_.onTap();
}

void OrvikCalmChoiceCard::setSelected(bool selected) {
    if (selected == options_.selected) return;
    options_.selected = selected;
    setProperty("orvikSemanticSelected", selected);
    if (check_) check_->setObjectName(selected ? QStringLiteral("calm.choice.check") : QString());
    const int ms = static_cast<int>(OrvikMotion::of(this, kCardMotion).count());
    if (ms == 0) {
        checkRun_->setValue(selected ? 1 : 0);
    } else {
        checkRun_->setDuration(ms);
        checkRun_->animateTo(selected ? 1 : 0, ms);
    }
    if (face_) face_->update();
    if (check_) check_->update();
}

void OrvikCalmChoiceCard::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!options_.compact && isCompactForm() != builtCompact_) build();
}

void OrvikCalmChoiceCard::build() {
    builtCompact_ = isCompactForm();
    const bool c = builtCompact_;
    if (options_.footer) options_.footer->setParent(this);
    delete layout();
    delete press_;
    face_ = new Face(this);
    check_ = new Check(this);
    check_->setParent(face_);
    if (options_.selected) check_->setObjectName(QStringLiteral("calm.choice.check"));

    const Qt::Alignment align = textAlignment();
    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(0);
    if (options_.tag) {
        text->addWidget(new CalmTintPill(*options_.tag, 12, face_), 0, align);
        text->addSpacing(8);
    }
    auto* title = new KitText(
        options_.title,
        [](const QWidget* w) {
            return orvikType(w)
                .px(w->property("orvikCompact").toBool() ? 17 : 20)
                .withWeight(600)
                .withHeight(1.2)
                .withColor(compact(w).ink);
        },
        face_);
    title->setProperty("orvikCompact", c);
    title->setWrap(true);
    title->setAlignment(align | Qt::AlignTop);
    title->setProperty("orvikAccessibilityHidden", true);
    title->setObjectName(QStringLiteral("calm.choice.title"));
    text->addWidget(title);
    if (options_.description) {
        text->addSpacing(4);
        auto* d = new KitText(
            *options_.description,
            [](const QWidget* w) { return orvikType(w).px(14).withHeight(1.35).withColor(compact(w).inkSoft); }, face_);
        d->setWrap(true);
        d->setAlignment(align | Qt::AlignTop);
        text->addWidget(d);
    }
    if (pointsShown()) {
        text->addSpacing(14);
        for (const QString& point : options_.points) {
            auto* row = new QHBoxLayout;
            row->setContentsMargins(0, 0, 0, 8);
            row->setSpacing(10);
            row->addWidget(new PointTick(face_), 0, Qt::AlignTop);
            auto* pt = new KitText(
                point, [](const QWidget* w) { return orvikType(w).px(14).withHeight(1.3).withColor(compact(w).ink); },
                face_);
            pt->setObjectName(QStringLiteral("calm.choice.point"));
            pt->setWrap(true);
            row->addWidget(pt, 1);
            text->addLayout(row);
        }
    }
    if (options_.footer) {
        text->addSpacing(12);
        options_.footer->setParent(face_);
        text->addWidget(options_.footer);
    }

    if (c) {
        auto* row = new QHBoxLayout(face_);
        row->setContentsMargins(14, 14, 16, 14);
        row->setSpacing(0);
        if (options_.visual) {
            row->addWidget(new Visual(*options_.visual, true, face_), 0, Qt::AlignVCenter);
            row->addSpacing(14);
        }
        row->addLayout(text, 1);
        row->addSpacing(10);
        row->addWidget(check_, 0, Qt::AlignVCenter);
    } else {
        auto* column = new QVBoxLayout(face_);
        column->setContentsMargins(22, 18, 22, 18);
        column->setSpacing(0);
        if (options_.visual) {
            column->addWidget(new Visual(*options_.visual, false, face_), 0, Qt::AlignHCenter);
            column->addSpacing(12);
        }
        column->addLayout(text);
        check_->raise();
    }

    OrvikPressableOptions po;
    po.onTap = options_.onTap;
    po.pressedScale = 0.97;
    po.borderRadius = cornerRadius();
    po.shape = OrvikPressShape::rectangle;
    po.semanticLabel = options_.title;
    po.semanticButton = true;
    press_ = new OrvikPressable(face_, po, this);
    press_->setObjectName(QStringLiteral("calm.choice.press"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(press_);
}

// ---- Card row --------------------------------------------------------------------

OrvikCalmCardRowPlan orvikCalmCardRowPlan(int n, double width, bool compactWindow, double maxCardWidth,
                                          double minCardWidth, double spacing) {
    using Mode = OrvikCalmCardRowPlan::Mode;
    if (compactWindow) return {Mode::column, 0, 1};
    if (n <= 0) return {Mode::row, 0, 0};
    if (n >= 6) {
        const double w = 0.8 * maxCardWidth;
        const int k = std::max(1, static_cast<int>(std::floor((width + spacing) / (w + spacing))));
        return {Mode::wrap, w, std::min(k, n)};
    }
    const double w = std::clamp((width - (n - 1) * spacing) / n, 0.0, maxCardWidth);
    if (w >= minCardWidth) return {Mode::row, w, n};
    const int k = std::clamp(static_cast<int>(std::floor((width + spacing) / (minCardWidth + spacing))), 1, n);
    const double w2 = std::clamp((width - (k - 1) * spacing) / k, 0.0, maxCardWidth);
    return {Mode::wrap, w2, k};
}

OrvikCalmCardRow::OrvikCalmCardRow(std::vector<QWidget*> cards, double maxCardWidth, double minCardWidth,
                                   double spacing, QWidget* parent)
    : QWidget(parent), cards_(std::move(cards)), max_(maxCardWidth), min_(minCardWidth), spacing_(spacing) {
    for (QWidget* c : cards_) c->setParent(this);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setObjectName(QStringLiteral("calm.cardRow"));
}

OrvikCalmCardRowPlan OrvikCalmCardRow::plan(double width) const {
    return orvikCalmCardRowPlan(static_cast<int>(cards_.size()), width, isCompact(this), max_, min_, spacing_);
}

std::vector<QRectF> OrvikCalmCardRow::place(double width, double* height) const {
    const OrvikCalmCardRowPlan pl = plan(width);
    std::vector<QRectF> out;
    double y = 0;
    auto hOf = [](QWidget* c, double w) {
        return static_cast<double>(c->hasHeightForWidth() ? c->heightForWidth(static_cast<int>(w))
                                                          : c->sizeHint().height());
    };
    if (pl.mode == OrvikCalmCardRowPlan::Mode::column) {
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            if (i > 0) y += 12;
            const double h = hOf(cards_[i], width);
            out.emplace_back(0, y, width, h);
            y += h;
        }
    } else if (pl.mode == OrvikCalmCardRowPlan::Mode::row) {
        double tallest = 0;
        for (QWidget* c : cards_) tallest = std::max(tallest, hOf(c, pl.cardWidth));
        const double total = cards_.size() * pl.cardWidth + (cards_.size() - 1.0) * spacing_;
        double x = (width - total) / 2;
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            out.emplace_back(x, 0, pl.cardWidth, tallest);
            x += pl.cardWidth + spacing_;
        }
        y = tallest;
    } else {
        for (std::size_t start = 0; start < cards_.size(); start += static_cast<std::size_t>(pl.perLine)) {
            const std::size_t end = std::min(cards_.size(), start + static_cast<std::size_t>(pl.perLine));
            if (start > 0) y += spacing_;
            const double count = static_cast<double>(end - start);
            const double lineW = count * pl.cardWidth + (count - 1) * spacing_;
            double x = (width - lineW) / 2, lineH = 0;
            for (std::size_t i = start; i < end; ++i) {
                const double h = hOf(cards_[i], pl.cardWidth);
                out.emplace_back(x, y, pl.cardWidth, h);
                lineH = std::max(lineH, h);
                x += pl.cardWidth + spacing_;
            }
            y += lineH;
        }
    }
    if (height) *height = y;
    return out;
}

int OrvikCalmCardRow::heightForWidth(int w) const {
    double h = 0;
    place(w, &h);
    return static_cast<int>(std::ceil(h));
}

QSize OrvikCalmCardRow::sizeHint() const {
    const int w = static_cast<int>(cards_.size() * max_ + std::max<std::size_t>(cards_.size(), 1) * spacing_);
    return QSize(w, heightForWidth(w));
}

void OrvikCalmCardRow::resizeEvent(QResizeEvent*) {
    const std::vector<QRectF> rects = place(width(), nullptr);
    for (std::size_t i = 0; i < cards_.size(); ++i) cards_[i]->setGeometry(rects[i].toAlignedRect());
}

void OrvikCalmCardRow::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (!arrow || e->modifiers() != Qt::NoModifier) return QWidget::keyPressEvent(e);
    QWidget* focus = QApplication::focusWidget();
    int current = -1;
    for (std::size_t i = 0; i < cards_.size(); ++i)
        if (focus && (cards_[i] == focus || cards_[i]->isAncestorOf(focus))) current = static_cast<int>(i);
    if (current < 0) return QWidget::keyPressEvent(e);
    // The nearest card in the arrow's direction, by the cards' centres.
    const QPointF from = cards_[static_cast<std::size_t>(current)]->geometry().center();
    int best = -1;
    double bestDist = 0;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        if (static_cast<int>(i) == current) continue;
        const QPointF d = QPointF(cards_[i]->geometry().center()) - from;
        const bool ahead = (key == Qt::Key_Left && d.x() < -1) || (key == Qt::Key_Right && d.x() > 1) ||
                           (key == Qt::Key_Up && d.y() < -1) || (key == Qt::Key_Down && d.y() > 1);
        if (!ahead) continue;
        const double dist = std::hypot(d.x(), d.y());
        if (best < 0 || dist < bestDist) best = static_cast<int>(i), bestDist = dist;
    }
    if (best < 0) {
        // Leaving the row only moves the focus.
        focusNextPrevChild(key == Qt::Key_Right || key == Qt::Key_Down);
        return;
    }
    QWidget* target = cards_[static_cast<std::size_t>(best)];
    if (auto* card = qobject_cast<OrvikCalmChoiceCard*>(target)) {
        card->pressable()->setFocus(Qt::TabFocusReason);
        card->activate();
    } else {
        target->setFocus(Qt::TabFocusReason);
    }
}

}  // namespace orvik_ui::calm
