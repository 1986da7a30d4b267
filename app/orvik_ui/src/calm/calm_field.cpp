#include "orvik_ui/calm/calm_field.hpp"

#include "orvik_ui/calm/calm_glyph.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/category_colors.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/curves.hpp"
#include "orvik_ui/motion/motion.hpp"
#include "orvik_ui/motion/shake.hpp"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik_ui::calm {

using controls::OrvikIconButton;
using foundation::compact;
using foundation::lerpColor;
using foundation::measureText;
using foundation::OrvikCalm;
using foundation::OrvikCompactTokens;
using foundation::orvikText;
using foundation::OrvikTextStyle;
using foundation::OrvikThemeHost;
using foundation::orvikType;
using foundation::OrvikTypographyTheme;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using kit::KitButtonVariant;
using kit::KitText;
using motion::easeOutCubic;
using motion::OrvikAnimationController;
using motion::OrvikMotion;
using motion::OrvikShake;
using motion::OrvikShakeController;

namespace {

constexpr char32_t kShowGlyph = 0xE0BA;
constexpr char32_t kHideGlyph = 0xE0BB;
constexpr std::chrono::milliseconds kMotion(120);

QColor errorRed() { return QColor::fromRgba(OrvikCalmField::kErrorRed); }

OrvikTextStyle contentStyle(const QWidget* w) {
    return orvikType(w).px(17).withWeight(500).withHeight(1.2).withColor(compact(w).ink);
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// The leading chip holding a dialling code or similar.
class PrefixChip : public QWidget {
  public:
    PrefixChip(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
        setAccessibleName(text);
        watchOrvikTheme(this);
    }
    QSize sizeHint() const override { return QSize(static_cast<int>(std::ceil(measureText(text_, style()) + 24)), 40); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(path, OrvikCalm::tintDeep(this));
        paintTextIn(p, QRectF(rect()).adjusted(12, 0, -12, 0), Qt::AlignCenter, text_, style());
    }

  private:
    OrvikTextStyle style() const { return orvikType(this).px(17).withWeight(600).withColor(compact(this).ink); }
    QString text_;
};

}  // namespace

// The rounded box: fill, border, floating label and the row of leading part, text and
// trailing part.
class OrvikCalmField::Box : public QWidget {
  public:
    explicit Box(OrvikCalmField* field) : QWidget(field), field_(field) { watchOrvikTheme(this); }

    double leftPad() const { return field_->options_.prefix ? 10 : 18; }
    double rightPad() const { return field_->trailing_ ? 8 : 18; }
    QRectF stackRect() const {
        double left = leftPad();
        if (field_->leading_) left += field_->leading_->sizeHint().width() + 14;
        double right = width() - rightPad();
        if (field_->trailing_) right -= field_->trailing_->sizeHint().width() + 6;
        const double h = field_->stackHeight();
        return QRectF(left, (height() - h) / 2, std::max(0.0, right - left), h);
    }

    QSize sizeHint() const override {
        return QSize(280, static_cast<int>(std::ceil(std::max(60.0, field_->stackHeight()))));
    }
    QSize minimumSizeHint() const override { return QSize(120, sizeHint().height()); }

    void place() {
        const QRectF stack = stackRect();
        if (QWidget* l = field_->leading_) {
            const QSize s = l->sizeHint();
            l->setGeometry(static_cast<int>(leftPad()), (height() - s.height()) / 2, s.width(), s.height());
        }
        if (QWidget* t = field_->trailing_) {
            const QSize s = t->sizeHint();
            t->setGeometry(static_cast<int>(width() - rightPad() - s.width()), (height() - s.height()) / 2, s.width(),
                           s.height());
        }
        if (QLineEdit* e = field_->editor_) {
            const int h = static_cast<int>(std::ceil(contentStyle(this).lineHeight())) + 2;
            e->setGeometry(static_cast<int>(stack.left()), static_cast<int>(stack.bottom() - 11 - h),
                           static_cast<int>(stack.width()), h);
        }
    }

  protected:
    void resizeEvent(QResizeEvent*) override { place(); }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath shape;
        shape.addRoundedRect(r, 16, 16);
        p.fillPath(shape, OrvikCalm::tint(this));
        const QColor border = field_->borderColor();
        if (border.alpha() > 0) {
            p.setPen(QPen(border, 2));
            p.drawPath(shape);
        }
        const OrvikCompactTokens& t = compact(this);
        const OrvikTypographyTheme& type = orvikType(this);
        const QRectF stack = stackRect();
        p.save();
        p.setClipRect(stack);
        // Display form: the value at the bottom-left, only when the label has floated.
        if (!field_->isEditable() && field_->isFloated()) {
            const OrvikTextStyle cs = contentStyle(this);
            const double h = cs.lineHeight();
            paintTextIn(p, QRectF(stack.left(), stack.bottom() - 11 - h, stack.width(), h),
                        Qt::AlignLeft | Qt::AlignVCenter, field_->options_.valueText.value_or(QString()), cs);
        }
        const double f = field_->labelProgress();
        const double a = easeOutCubic(f);
        OrvikTextStyle ls = type.px(lerp(17, 12, f)).withColor(lerpColor(t.inkFaint, t.inkSoft, f));
        if (f >= 0.5) ls = ls.withWeight(500);
        const double lh = ls.lineHeight();
        const double y = lerp(stack.top() + (stack.height() - lh) / 2, stack.top() + 9, a);
        paintTextIn(p, QRectF(stack.left(), y, stack.width(), lh), Qt::AlignLeft | Qt::AlignVCenter,
                    field_->options_.label, ls);
        p.restore();
    }

    void mousePressEvent(QMouseEvent* e) override {
        const OrvikCalmFieldOptions& o = field_->options_;
        if (!o.enabled) return;
        if (field_->editor_) {
            field_->editor_->setFocus(Qt::MouseFocusReason);
            e->accept();
        } else if (o.onTap) {
            e->accept();
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const OrvikCalmFieldOptions& o = field_->options_;
        if (!field_->editor_ && o.enabled && o.onTap && rect().contains(e->position().toPoint())) o.onTap();
    }
    void keyPressEvent(QKeyEvent* e) override {
        const OrvikCalmFieldOptions& o = field_->options_;
        if (!field_->editor_ && o.enabled && o.onTap &&
            (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
            o.onTap();
            return;
        }
        QWidget::keyPressEvent(e);
    }

  private:
    OrvikCalmField* field_;
};

QWidget* OrvikCalmField::box() const { return box_; }

double OrvikCalmField::stackHeightFor(double textScale) { return 56 + 36 * std::max(0.0, textScale - 1); }

OrvikCalmField::OrvikCalmField(OrvikCalmFieldOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    floatAnim_ = new OrvikAnimationController(static_cast<int>(kMotion.count()), this);
    borderAnim_ = new OrvikAnimationController(static_cast<int>(kMotion.count()), this, 1);
    connect(floatAnim_, &OrvikAnimationController::ticked, this, [this] {
        update();
        if (box_) box_->update();
    });
    connect(borderAnim_, &OrvikAnimationController::ticked, this, [this] {
        update();
        if (box_) box_->update();
    });
    box_ = new Box(this);
    shake_ = new OrvikShake(nullptr, box_, 8, std::chrono::milliseconds(300), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(shake_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    watchOrvikTheme(this);
    connect(&OrvikThemeHost::of(this), &OrvikThemeHost::changed, this, [this] {
        box_->updateGeometry();
        changed();
    });
    build();
    lastFloated_ = isFloated();
    floatAnim_->setValue(lastFloated_ ? 1 : 0);
    borderFrom_ = borderTo_ = QColor(Qt::transparent);
    changed();
    borderAnim_->setValue(1);
    if (options_.autofocus && editor_) {
        QTimer::singleShot(0, this, [this] {
            if (editor_ && editor_->isVisible()) editor_->setFocus(Qt::OtherFocusReason);
        });
    }
}

OrvikCalmField::~OrvikCalmField() {
    if (editor_) editor_->removeEventFilter(this);
    // The shake detaches from its controller, so it goes before our own controller does.
    delete shake_;
    box_ = nullptr;
    editor_ = nullptr;
    delete ownShake_;
}

OrvikShakeController* OrvikCalmField::shakeController() const {
    return options_.shakeController ? options_.shakeController : ownShake_;
}

bool OrvikCalmField::hasError() const { return options_.error && !options_.error->isEmpty(); }
bool OrvikCalmField::isFocusedField() const { return editor_ && editor_->hasFocus(); }

bool OrvikCalmField::isFloated() const {
    const QString text = options_.controller ? options_.controller->text() : options_.valueText.value_or(QString());
    return !text.isEmpty() || isFocusedField();
}

double OrvikCalmField::labelProgress() const { return floatAnim_->value(); }

double OrvikCalmField::stackHeight() const { return stackHeightFor(OrvikThemeHost::of(this).textScale()); }

QColor OrvikCalmField::borderColor() const { return lerpColor(borderFrom_, borderTo_, borderAnim_->value()); }

bool OrvikCalmField::hasGlow() const { return isFocusedField() && !hasError(); }

QString OrvikCalmField::message() const {
    if (hasError()) return *options_.error;
    return options_.help.value_or(QString());
}

void OrvikCalmField::setError(const std::optional<QString>& error) {
    OrvikCalmFieldOptions next = options_;
    next.error = error;
    next.trailing = options_.trailing;
    setOptions(std::move(next));
}

void OrvikCalmField::setOptions(OrvikCalmFieldOptions options) {
    const QString oldError = options_.error.value_or(QString());
    QWidget* oldTrailing = options_.trailing;
    options_ = std::move(options);
    if (oldTrailing && oldTrailing != options_.trailing) oldTrailing->deleteLater();
    build();
    const QString newError = options_.error.value_or(QString());
    if (!newError.isEmpty() && newError != oldError) {
        QTimer::singleShot(0, this, [this] {
            if (OrvikShakeController* c = shakeController()) c->shake();
        });
    }
    changed();
}

void OrvikCalmField::build() {
    const OrvikCalmFieldOptions& o = options_;
    // The shake: the caller's controller, else our own made on first use.
    if (!o.shakeController && !ownShake_) ownShake_ = new OrvikShakeController;
    shake_->rebuild(shakeController(), 8, std::chrono::milliseconds(300));

    // Text field of the editable form.
    if (o.controller && !editor_) {
        editor_ = new QLineEdit(box_);
        editor_->setFrame(false);
        editor_->setAttribute(Qt::WA_TranslucentBackground);
        editor_->installEventFilter(this);
        connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (options_.controller) options_.controller->setText(text);
            if (options_.onChanged) options_.onChanged(text);
            changed();
        });
        connect(editor_, &QLineEdit::returnPressed, this, [this] {
            if (options_.onSubmitted) options_.onSubmitted(editor_->text());
        });
    } else if (!o.controller && editor_) {
        editor_->removeEventFilter(this);
        delete editor_;
        editor_ = nullptr;
    }
    QObject::disconnect(controllerConnection_);
    if (editor_) {
        controllerConnection_ = connect(o.controller, &OrvikTextController::changed, this, [this] {
            syncFromController();
            changed();
        });
        if (!o.fieldKey.isEmpty()) editor_->setObjectName(o.fieldKey);
        editor_->setAccessibleName(o.label);
        editor_->setReadOnly(o.readOnly);
        editor_->setEnabled(o.enabled);
        editor_->setEchoMode(o.password && !revealed_ ? QLineEdit::Password : QLineEdit::Normal);
        syncFromController();
    }

    // Leading part: the prefix chip wins over the icon.
    delete leading_;
    leading_ = nullptr;
    if (o.prefix) {
        leading_ = new PrefixChip(*o.prefix, box_);
    } else if (o.icon) {
        leading_ = new CalmGlyph(
            *o.icon, 20, [](const QWidget* w) { return compact(w).inkSoft; }, box_);
    }

    // Trailing part: the caller's view, else the reveal button, else the trailing icon.
    delete ownTrailing_;
    ownTrailing_ = nullptr;
    trailing_ = nullptr;
    if (o.trailing) {
        o.trailing->setParent(box_);
        trailing_ = o.trailing;
    } else if (o.password) {
        const QString tip = revealed_ ? orvik_ui::foundation::l10n(this).kitHidePassword()
                                      : orvik_ui::foundation::l10n(this).kitShowPassword();
        auto* button = new OrvikIconButton(
            revealed_ ? kHideGlyph : kShowGlyph, tip,
            [this] {
                revealed_ = !revealed_;
                QTimer::singleShot(0, this, [this] {
                    build();
                    changed();
                });
            },
            KitButtonVariant::ghost, box_);
        button->setObjectName(QStringLiteral("calm.field.reveal"));
        button->setToolTip(tip);
        ownTrailing_ = trailing_ = button;
    } else if (o.trailingIcon) {
        ownTrailing_ = trailing_ = new CalmGlyph(
            *o.trailingIcon, 20, [](const QWidget* w) { return compact(w).inkSoft; }, box_);
    }
    for (QWidget* w : {leading_, trailing_})
        if (w) w->show();

    // Display form as a button.
    const bool tappable = !editor_ && o.onTap && o.enabled;
    box_->setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    box_->setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    if (!editor_ && !o.fieldKey.isEmpty()) box_->setObjectName(o.fieldKey);

    // Message line under the box.
    delete messageRow_;
    messageRow_ = nullptr;
    const QString text = message();
    if (!text.isEmpty()) {
        messageRow_ = new QWidget(this);
        auto* row = new QHBoxLayout(messageRow_);
        row->setContentsMargins(4, 8, 4, 0);
        row->setSpacing(6);
        const bool err = hasError();
        if (err) {
            auto* alert = new CalmGlyph(
                icons::circleAlert, 15, [](const QWidget*) { return errorRed(); }, messageRow_);
            alert->setNudge(1);
            row->addWidget(alert, 0, Qt::AlignTop);
        }
        auto* label = new KitText(
            text,
            [err](const QWidget* w) {
                return orvikType(w).px(13).withHeight(1.35).withColor(err ? errorRed() : compact(w).inkSoft);
            },
            messageRow_);
        label->setWrap(true);
        if (err) label->setObjectName(QStringLiteral("calm.field.error"));
        row->addWidget(label, 1);
        static_cast<QVBoxLayout*>(layout())->addWidget(messageRow_);
    }

    // Whole field: half opacity when disabled; accessibility node.
    if (!o.enabled) {
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(0.5);
        setGraphicsEffect(fade);
    } else {
        setGraphicsEffect(nullptr);
    }
    setAccessibleName(o.label);
    setProperty("orvikSemanticTextField", editor_ != nullptr);
    setProperty("orvikSemanticButton", !editor_ && static_cast<bool>(o.onTap));
    setProperty("orvikSemanticEnabled", o.enabled);
    box_->updateGeometry();
    box_->place();
}

void OrvikCalmField::syncFromController() {
    if (editor_ && options_.controller && editor_->text() != options_.controller->text())
        editor_->setText(options_.controller->text());
}

void OrvikCalmField::changed() {
    if (editor_) {
        const OrvikTextStyle cs = contentStyle(this);
        editor_->setFont(cs.font());
        QPalette pal = editor_->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            pal.setColor(group, QPalette::Text, cs.color.value_or(Qt::black));
            pal.setColor(group, QPalette::Base, Qt::transparent);
            pal.setColor(group, QPalette::Highlight, withAlpha(compact(this).accent, 0.3));
        }
        editor_->setPalette(pal);
    }
    const int ms = static_cast<int>(OrvikMotion::of(this, kMotion).count());
    const bool floated = isFloated();
    if (floated != lastFloated_) {
        lastFloated_ = floated;
        if (ms == 0) {
            floatAnim_->setValue(floated ? 1 : 0);
        } else {
            floatAnim_->setDuration(ms);
            floated ? floatAnim_->forward() : floatAnim_->reverse();
        }
    }
    QColor target = Qt::transparent;
    if (hasError())
        target = errorRed();
    else if (isFocusedField())
        target = compact(this).accent;
    if (target != borderTo_) {
        borderFrom_ = borderColor();
        borderTo_ = target;
        if (ms == 0) {
            borderAnim_->setValue(1);
        } else {
            borderAnim_->setDuration(ms);
            borderAnim_->forward(0);
        }
    }
    update();
    box_->update();
}

bool OrvikCalmField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) changed();
    return QWidget::eventFilter(watched, event);
}

void OrvikCalmField::paintEvent(QPaintEvent*) {
    if (!hasGlow()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(box_->mapTo(this, QPoint(0, 0)), box_->size());
    paintGlow(p, r.adjusted(1, 1, -1, -1), 16, withAlpha(compact(this).accent, 0.18), 12, 1);
}

}  // namespace orvik_ui::calm
