#include "compact/compact_numpad.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <variant>

namespace orvik_ui::compact {

using foundation::compact;
using foundation::OrvikCompactTokens;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::OrvikTypographyTheme;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using motion::OrvikHaptic;
using motion::OrvikPressable;

namespace {

struct KeyLook {
    std::variant<QString, char32_t> content;
    std::optional<double> typeSize;  // px size; none: the feature step
    bool quiet = false;
    std::optional<QColor> fill;
    double radius = 16;
    double iconSize = 20;
    bool badText = false;  // the clear key's "C"
    std::optional<int> weight;
    bool stepHalf = false;  // the plain layout's "000" at interface size + 0.5
};

class KeyFace : public QWidget {
  public:
    explicit KeyFace(KeyLook look) : look_(std::move(look)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const OrvikCompactTokens& t = compact(this);
        if (!look_.quiet) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), look_.radius, look_.radius);
            p.fillPath(path, look_.fill.value_or(t.surface));
        }
        if (const auto* icon = std::get_if<char32_t>(&look_.content)) {
            paintIcon(p, QRectF(rect()), *icon, look_.iconSize, t.inkFaint);
            return;
        }
        const OrvikTypographyTheme& type = orvikType(this);
        OrvikTextStyle s = look_.stepHalf   ? type.fitted(type.pxSize(13.5))
                           : look_.typeSize ? type.px(*look_.typeSize)
                                            : type.feature();
        s = s.withWeight(look_.weight.value_or(look_.quiet ? 600 : 500))
                .withColor(look_.badText ? t.bad
                           : look_.quiet ? t.inkFaint
                                         : t.ink)
                .withTabular();
        paintTextIn(p, QRectF(rect()), Qt::AlignCenter, std::get<QString>(look_.content), s, false);
    }

  private:
    KeyLook look_;
};

QWidget* key(const QString& label, KeyLook look, std::function<void()> action, double height) {
    const double radius = look.radius;
    auto* face = new KeyFace(std::move(look));
    auto* press = new OrvikPressable(face, {.onTap = std::move(action),
                                            .pressedScale = 0.96,
                                            .pressColorFn = [face] { return withAlpha(compact(face).ink, 0.11); },
                                            .borderRadius = radius,
                                            .haptic = OrvikHaptic::tick,
                                            .semanticLabel = label,
                                            .semanticButton = true});
    press->setObjectName(QStringLiteral("numpad.") + label);
    press->setFixedHeight(static_cast<int>(std::ceil(height)));
    return press;
}

}  // namespace

CompactNumpad::CompactNumpad(CompactNumpadOptions o, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("compact.numpad"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(o.padding);
    grid->setHorizontalSpacing(static_cast<int>(o.columnGap));
    grid->setVerticalSpacing(static_cast<int>(o.rowGap.value_or(o.columnGap)));
    const KeyLook filled{QString(), o.digitSize, false, o.keyFill, o.keyRadius, o.backspaceIconSize};
    auto digitKey = [&](int d) {
        KeyLook look = filled;
        look.content = QString::number(d);
        const QString text = QString::number(d);
        auto onDigit = o.onDigit;
        return key(
            text, look,
            [onDigit, text] {
                if (onDigit) onDigit(text);
            },
            o.keyHeight);
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grid->addWidget(digitKey(r * 3 + c + 1), r, c);

    auto backspace = [&] {
        KeyLook look = filled;
        look.content = kBackspaceIcon;
        look.quiet = !o.filledActions;
        return key(QStringLiteral("Backspace"), look, o.onBackspace, o.keyHeight);
    };
    auto tripleZero = [&](bool clearLayout) {
        KeyLook look = filled;
        look.content = QStringLiteral("000");
        if (clearLayout) {
            look.typeSize = o.tripleZeroSize ? o.tripleZeroSize : o.digitSize;
        } else {
            look.typeSize.reset();
            look.stepHalf = true;
            look.quiet = !o.filledActions;
        }
        return key(QStringLiteral("Triple zero"), look, o.onTripleZero, o.keyHeight);
    };
    QWidget* left = nullptr;
    QWidget* right = nullptr;
    if (!o.onClear) {
        left = o.onTripleZero ? tripleZero(false) : nullptr;
        right = backspace();
    } else {
        KeyLook look = filled;
        look.content = QStringLiteral("C");
        look.typeSize = o.digitSize.value_or(22) - 4;
        look.weight = 600;
        look.badText = true;
        left = key(QStringLiteral("Clear"), look, o.onClear, o.keyHeight);
        right = o.onTripleZero ? tripleZero(true) : backspace();
    }
    if (left)
        grid->addWidget(left, 3, 0);
    else
        grid->setRowMinimumHeight(3, static_cast<int>(std::ceil(o.keyHeight)));
    grid->addWidget(digitKey(0), 3, 1);
    grid->addWidget(right, 3, 2);
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
    bottom_ = {left ? left->accessibleName() : QString(), QStringLiteral("0"), right->accessibleName()};
}

QStringList CompactNumpad::bottomRow() const { return bottom_; }

}  // namespace orvik_ui::compact
