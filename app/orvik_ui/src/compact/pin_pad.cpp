#include "orvik_ui/compact/pin_pad.hpp"

#include "compact/compact_numpad.hpp"
#include "compact/line_text.hpp"
#include "compact/monogram_tile.hpp"
#include "orvik_ui/foundation/category_colors.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/motion.hpp"
#include "orvik_ui/motion/pop.hpp"
#include "orvik_ui/motion/shake.hpp"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace orvik_ui::compact {

using foundation::compact;
using foundation::lerpColor;
using foundation::OrvikCalm;
using foundation::OrvikCompactTokens;
using foundation::orvikText;
using foundation::OrvikTextStyle;
using foundation::OrvikThemeHost;
using foundation::orvikType;
using foundation::OrvikTypographyTheme;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using kit::KitText;
using motion::OrvikAnimationController;
using motion::OrvikFeedback;
using motion::OrvikMotion;
using motion::OrvikPop;
using motion::OrvikShake;
using motion::OrvikShakeController;

// ---- controller

void OrvikPinPadController::clear() {
    if (pad_) pad_->reset();
}
void OrvikPinPadController::reject(std::optional<QString> message) {
    if (pad_) pad_->reject(std::move(message));
}
void OrvikPinPadController::submit() {
    if (pad_) pad_->submit();
}

// ---- sizes

OrvikPinPadSizes OrvikPinPadSizes::of(bool calm, bool large, std::optional<bool> dense, double screenHeight,
                                      double textScale) {
    OrvikPinPadSizes s;
    if (calm) {
        const double h = screenHeight / (textScale > 0 ? textScale : 1);
        s.dense = dense.value_or(h < 800);
        s.tiny = h < 640;
        s.keyHeight = s.tiny ? 54 : s.dense ? 60 : 68;
        s.keyGap = s.dense ? 26 : 28;
        s.maxWidth = 3 * s.keyHeight + 2 * s.keyGap;
        s.messageHeight = s.tiny ? 36 : s.dense ? 40 : 46;
        s.keyRadius = s.keyHeight / 2;
        s.rowGap = s.tiny ? 8 : s.dense ? 10 : 16;
        s.digitSize = s.dense ? 24 : 26;
        s.backspaceSize = 26;
    } else {
        s.keyHeight = large ? 62 : 60;
        s.keyRadius = large ? 20 : 18;
        s.keyGap = large ? 10 : 8;
        s.rowGap = s.keyGap;
        s.digitSize = large ? 24 : 22;
        s.backspaceSize = 24;
        s.maxWidth = 360;
        s.messageHeight = 46;
    }
    return s;
}

// ---- dot

class OrvikPinPad::Dot : public QWidget {
  public:
    Dot() : run_(new OrvikAnimationController(120, this, 1)) {
        setFixedSize(16, 16);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(run_, &OrvikAnimationController::ticked, this, [this] { update(); });
        watchOrvikTheme(this);
    }
    void setState(bool filled, bool error) {
        if (filled == filled_ && error == error_) return;
        fromFill_ = fillColor(filled_, error_);
        fromBorder_ = borderColor(error_);
        filled_ = filled;
        error_ = error;
        if (OrvikMotion::reduced(this))
            run_->setValue(1);
        else
            run_->forward(0);
        update();
    }
    bool filled() const { return filled_; }
    bool error() const { return error_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double t = run_->value();
        const QColor fill = t >= 1 ? fillColor(filled_, error_) : lerpColor(fromFill_, fillColor(filled_, error_), t);
        const QColor border = t >= 1 ? borderColor(error_) : lerpColor(fromBorder_, borderColor(error_), t);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(0, 0, 16, 16));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(border, 1.6));
        p.drawEllipse(QRectF(0.8, 0.8, 14.4, 14.4));  // inside the circle
    }

  private:
    QColor fillColor(bool filled, bool error) const {
        const OrvikCompactTokens& t = compact(this);
        if (error) return t.bad;
        return filled ? t.ink : QColor(Qt::transparent);
    }
    QColor borderColor(bool error) const { return error ? compact(this).bad : compact(this).ink; }
    OrvikAnimationController* run_;
    bool filled_ = false, error_ = false;
    QColor fromFill_, fromBorder_;
};

// ---- pad

OrvikPinPad::OrvikPinPad(OrvikPinPadOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), shakeController_(new OrvikShakeController) {
    setObjectName(QStringLiteral("pinPad"));
    const double screenHeight = options_.screenHeight.value_or(
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().height() : 800);
    sizes_ = OrvikPinPadSizes::of(options_.calm, options_.large, options_.dense, screenHeight,
                                  OrvikThemeHost::global().textScale());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    title_ = new OrvikLineText(
        QString(),
        [](const QWidget* w) {
            const OrvikTypographyTheme& type = orvikType(w);
            return type.px(13.5).withWeight(600).withColor(compact(w).ink);
        },
        OrvikLineText::Overflow::ellipsis, Qt::AlignCenter);
    title_->setObjectName(QStringLiteral("pinPad.title"));
    column->addWidget(title_);
    titleGap_ = new QWidget;
    titleGap_->setFixedHeight(12);
    column->addWidget(titleGap_);

    auto* dotsRow = new QWidget;
    dotsRow->setObjectName(QStringLiteral("pinPad.dots"));
    auto* dotsLayout = new QHBoxLayout(dotsRow);
    dotsLayout->setContentsMargins(0, 0, 0, 0);
    dotsLayout->setSpacing(0);
    dotsLayout->addStretch(1);
    for (int i = 0; i < kLength; ++i) {
        auto* dot = new Dot;
        auto* holder = new QWidget;
        auto* h = new QHBoxLayout(holder);
        h->setContentsMargins(9, 0, 9, 0);
        h->addWidget(dot);
        auto* pop = new OrvikPop(holder, false,
                                 {.popOnShow = false,
                                  .when = [](const QVariant&, const QVariant& now) { return now.toBool(); },
                                  .duration = std::chrono::milliseconds(120)});
        pop->setFixedSize(holder->sizeHint());
        dotsLayout->addWidget(pop);
        dots_.push_back(dot);
        pops_.push_back(pop);
    }
    dotsLayout->addStretch(1);
    dotsRow->setProperty("orvikAccessibilityHidden", true);
    shake_ = new OrvikShake(shakeController_, dotsRow, 10, std::chrono::milliseconds(360));
    dotsNode_ = new QWidget;  // the live region that counts digits
    dotsNode_->setObjectName(QStringLiteral("pinPad.live"));
    auto* liveLayout = new QVBoxLayout(dotsNode_);
    liveLayout->setContentsMargins(0, 0, 0, 0);
    liveLayout->addWidget(shake_);
    column->addWidget(dotsNode_);

    auto* messageBox = new QWidget;
    messageBox->setFixedHeight(static_cast<int>(sizes_.messageHeight));
    auto* messageLayout = new QVBoxLayout(messageBox);
    messageLayout->setContentsMargins(0, 4, 0, 6);
    message_ = new KitText(QString(), [this](const QWidget* w) {
        const bool err = error_ && !error_->isEmpty();
        return orvikType(w).px(12).withHeight(1.3).withColor(err ? compact(w).bad : compact(w).inkFaint);
    });
    message_->setWrap(true);
    message_->setMaxLines(2);
    message_->setAlignment(Qt::AlignCenter);
    messageLayout->addWidget(message_, 0, Qt::AlignCenter);
    column->addWidget(messageBox);

    field_ = new QLineEdit;
    field_->setObjectName(options_.fieldKey.isEmpty() ? QStringLiteral("pinPad.field") : options_.fieldKey);
    field_->setFixedHeight(1);
    field_->setEchoMode(QLineEdit::Password);
    field_->setFrame(false);
    field_->setContextMenuPolicy(Qt::NoContextMenu);
    field_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: transparent; border: none; }"));
    field_->setEnabled(options_.enabled);
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& t) { changed(t); });
    connect(field_, &QLineEdit::returnPressed, this, [this] { submit(); });
    column->addWidget(field_);

    CompactNumpadOptions pad{.onDigit = [this](const QString& d) { typeDigit(d); },
                             .onBackspace = [this] { backspace(); },
                             .keyHeight = sizes_.keyHeight,
                             .keyRadius = sizes_.keyRadius,
                             .columnGap = sizes_.keyGap,
                             .rowGap = sizes_.rowGap,
                             .digitSize = sizes_.digitSize,
                             .backspaceIconSize = sizes_.backspaceSize,
                             .filledActions = options_.calm};
    if (options_.tint)
        pad.keyFill = options_.tint;
    else if (options_.calm)
        pad.keyFill = OrvikCalm::tint(this);
    numpad_ = new CompactNumpad(pad);
    column->addWidget(numpad_);
    setMaximumWidth(static_cast<int>(sizes_.maxWidth));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setController(options_.controller);
    watchOrvikTheme(this);
    refresh();
    if (options_.autofocus && options_.enabled) field_->setFocus();
}

OrvikPinPad::~OrvikPinPad() {
    if (options_.controller && options_.controller->pad_ == this) options_.controller->pad_ = nullptr;
    delete shake_;  // it detaches from the shake controller, so it goes first
    delete shakeController_;
}

void OrvikPinPad::setController(OrvikPinPadController* controller) {
    if (options_.controller && options_.controller != controller && options_.controller->pad_ == this)
        options_.controller->pad_ = nullptr;
    options_.controller = controller;
    if (controller) controller->pad_ = this;
}

void OrvikPinPad::setPadEnabled(bool enabled) {
    const bool turnedOn = enabled && !options_.enabled;
    options_.enabled = enabled;
    field_->setEnabled(enabled);
    if (turnedOn && options_.autofocus) field_->setFocus();
}

QString OrvikPinPad::digits() const { return field_->text(); }

std::optional<QString> OrvikPinPad::heading() const {
    if (confirming()) return orvik_ui::foundation::l10n(this).kitEnterThePinAgain();
    if (options_.title) return options_.title;
    if (options_.choose) return orvik_ui::foundation::l10n(this).kitChooseFourDigitPin();
    return std::nullopt;
}

std::optional<QString> OrvikPinPad::subtitleText() const {
    if (options_.subtitle) return options_.subtitle;
    if (!options_.choose) return std::nullopt;
    const int step = confirming() ? 2 : 1;
    return orvik_ui::foundation::l10n(this).kitStepOf(step, 2);
}

QString OrvikPinPad::dotsLabel() const {
    const int count = static_cast<int>(digits().size());
    return orvik_ui::foundation::l10n(this).kitPinDigitsEntered(count, kLength);
}

bool OrvikPinPad::dotFilled(int i) const { return dots_.at(static_cast<size_t>(i))->filled(); }

void OrvikPinPad::refresh() {
    const auto head = heading();
    title_->setVisible(head.has_value());
    titleGap_->setVisible(head.has_value());
    title_->setText(head.value_or(QString()));
    const int count = static_cast<int>(digits().size());
    const bool err = error_.has_value();
    for (int i = 0; i < kLength; ++i) {
        dots_[static_cast<size_t>(i)]->setState(i < count, err);
        static_cast<OrvikPop*>(pops_[static_cast<size_t>(i)])->setValue(i < count);
    }
    dotsNode_->setAccessibleName(dotsLabel());
    if (error_ && !error_->isEmpty()) {
        message_->setObjectName(QStringLiteral("pinPad.error"));
        message_->setText(*error_);
    } else if (const auto sub = subtitleText()) {
        message_->setObjectName(QStringLiteral("pinPad.subtitle"));
        message_->setText(*sub);
    } else {
        message_->setObjectName(QStringLiteral("pinPad.message"));
        message_->setText(QString());
    }
    field_->setAccessibleName(head.value_or(orvik_ui::foundation::l10n(this).kitEnterYourPin()));
    message_->update();
    update();
}

void OrvikPinPad::write(const QString& text) {
    if (field_->text() != text) {
        field_->setText(text);
        field_->setCursorPosition(static_cast<int>(text.size()));
    }
}

void OrvikPinPad::changed(const QString& text) {
    static const QRegularExpression notDigit(QStringLiteral("[^0-9]"));
    QString digits = text;
    digits.remove(notDigit);
    digits = digits.left(kLength);
    write(digits);
    error_.reset();
    refresh();
    if (digits.size() == kLength) complete(digits);
}

void OrvikPinPad::typeDigit(const QString& digit) {
    if (!options_.enabled || digits().size() >= kLength) return;
    changed(digits() + digit);
}

void OrvikPinPad::backspace() {
    if (!options_.enabled) return;
    if (!digits().isEmpty()) {
        write(digits().left(digits().size() - 1));
        error_.reset();
        refresh();
    } else if (confirming()) {
        firstPin_.reset();  // back to the first step; the error stays
        refresh();
    }
}

void OrvikPinPad::complete(const QString& pin) {
    if (!options_.choose) {
        if (options_.onComplete) options_.onComplete(pin);
        return;
    }
    if (!firstPin_) {
        firstPin_ = pin;
        write(QString());
        refresh();
        return;
    }
    if (pin == *firstPin_) {
        if (options_.onComplete) options_.onComplete(pin);
        return;
    }
    reject(orvik_ui::foundation::l10n(this).kitPinsDifferent());
}

void OrvikPinPad::submit() {
    if (!options_.enabled) return;
    const QString d = digits();
    if (d.isEmpty()) {
        reject(std::nullopt);
        return;
    }
    if (options_.choose && d.size() < kLength) {
        reject(orvik_ui::foundation::l10n(this).kitChooseFourDigitPin());
        return;
    }
    complete(d);
}

void OrvikPinPad::reject(std::optional<QString> message) {
    OrvikFeedback::instance().error();
    shakeController_->shake();
    write(QString());
    firstPin_.reset();
    error_ = message.value_or(QString());
    refresh();
    if (options_.autofocus) field_->setFocus();
}

void OrvikPinPad::reset() {
    write(QString());
    firstPin_.reset();
    error_.reset();
    refresh();
}

QSize OrvikPinPad::sizeHint() const { return QSize(static_cast<int>(sizes_.maxWidth), layout()->sizeHint().height()); }

// ---- person

OrvikPinPerson::OrvikPinPerson(const QString& name, const QString& role, QWidget* parent)
    : QWidget(parent), initials_(MonogramTile::initials(name)) {
    setObjectName(QStringLiteral("pinPad.person"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    class Tile : public QWidget {
      public:
        explicit Tile(QString text) : text_(std::move(text)) {
            setFixedSize(56, 56);
            watchOrvikTheme(this);
        }

      protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath shape;
            shape.addRoundedRect(QRectF(rect()), 18, 18);
            p.fillPath(shape, compact(this).accent);
            const OrvikTextStyle s =
                orvikType(this).fitted(16).withWeight(600).withLetterSpacing(0.32).withColor(Qt::white);
            paintTextIn(p, QRectF(rect()), Qt::AlignCenter, text_, s, false);
        }

      private:
        QString text_;
    };
    column->addWidget(new Tile(initials_), 0, Qt::AlignHCenter);
    column->addSpacing(10);
    auto* nameText = new OrvikLineText(
        name,
        [](const QWidget* w) {
            return orvikType(w).px(17).withWeight(600).withLetterSpacing(-0.17).withColor(compact(w).ink);
        },
        OrvikLineText::Overflow::ellipsis, Qt::AlignCenter);
    nameText->setObjectName(QStringLiteral("pinPad.person.name"));
    column->addWidget(nameText, 0, Qt::AlignHCenter);
    column->addSpacing(1);
    auto* roleText = new OrvikLineText(
        role, [](const QWidget* w) { return orvikType(w).px(12.5).withColor(compact(w).inkSoft); },
        OrvikLineText::Overflow::ellipsis, Qt::AlignCenter);
    roleText->setObjectName(QStringLiteral("pinPad.person.role"));
    column->addWidget(roleText, 0, Qt::AlignHCenter);
}

}  // namespace orvik_ui::compact
