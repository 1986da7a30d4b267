#include "backoffice/filled_field/filled_field.hpp"

#include "form_overlay/refusal.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvik_ui::backoffice {

using foundation::compact;
using foundation::orvikType;

namespace {

constexpr char32_t kFilledEyeGlyph = 0xE0BA;     // show password
constexpr char32_t kFilledEyeOffGlyph = 0xE0BB;  // hide password

// A small glyph button at the end of the box.
class FilledFieldGlyphButton : public QAbstractButton {
  public:
    FilledFieldGlyphButton(char32_t glyph, double size, const QString& key) : glyph_(glyph), size_(size) {
        setObjectName(key);
        setFixedSize(28, 28);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    void setGlyph(char32_t glyph) {
        glyph_ = glyph;
        update();
    }
    char32_t glyph() const { return glyph_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hasFocus()) {
            p.setPen(QPen(foundation::orvik(this).colors.ring, 1.5));
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        foundation::paintIcon(p, QRectF((width() - size_) / 2, (height() - size_) / 2, size_, size_), glyph_, size_,
                              compact(this).inkFaint);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(e);
    }

  private:
    char32_t glyph_;
    double size_;
};

// A plain glyph at the end of the box.
class FilledFieldGlyph : public QWidget {
  public:
    FilledFieldGlyph(char32_t glyph, double size) : glyph_(glyph), size_(size) {
        setFixedSize(static_cast<int>(size), static_cast<int>(size));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        foundation::paintIcon(p, QRectF(rect()), glyph_, size_, compact(this).inkFaint);
    }

  private:
    char32_t glyph_;
    double size_;
};

// The box: paints fill and border from its field and takes taps.
class FilledFieldBox : public QWidget {
  public:
    explicit FilledFieldBox(OrvikFilledField* field) : field_(field) {}
    std::function<void()> onTap;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(field_->boxOpacity());
        const auto border = field_->border();
        const double inset = border ? border->first / 2 : 0;
        QPainterPath path;
        const double radius = height() < 54 ? 12 : 14;
        path.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
        p.fillPath(path, field_->fillColor());
        if (border) p.strokePath(path, QPen(border->second, border->first));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap) onTap();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && onTap) {
            onTap();
            return;
        }
        QWidget::keyPressEvent(e);
    }

  private:
    OrvikFilledField* field_;
};

}  // namespace

OrvikFilledField::OrvikFilledField(OrvikFilledFieldOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    if (!options_.key.isEmpty()) setObjectName(options_.key);
    auto* box = new FilledFieldBox(this);
    box_ = box;
    box_->setObjectName(QStringLiteral("orvik.filledField.box"));
    const double minHeight = options_.dense && options_.minHeight == 54 ? 52 : options_.minHeight;
    box_->setMinimumHeight(static_cast<int>(minHeight));
    auto* row = new QHBoxLayout(box_);
    const bool plainIconLeading = options_.leading && options_.leading->property("orvikPlainIcon").toBool();
    row->setContentsMargins(options_.leading && !plainIconLeading ? 10 : 16, options_.dense ? 6 : 8,
                            options_.dense ? 10 : 12, options_.dense ? 6 : 8);
    row->setSpacing(12);
    if (options_.leading) row->addWidget(options_.leading);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    if (!options_.label.isEmpty()) {
        caption_ = new kit::KitText(options_.label.toUpper(), [this](const QWidget* w) {
            const bool alarm = options_.error && !options_.error->isEmpty();
            return orvikType(w).px(10.5).withWeight(600).withLetterSpacing(0.735).withColor(
                alarm ? compact(w).bad : compact(w).inkFaint);
        });
        caption_->setObjectName(QStringLiteral("orvik.filledField.caption"));
        texts->addWidget(caption_);
    }
    const double valueSize = options_.quiet || options_.dense ? 13.5 : 14.5;
    const int valueWeight = options_.quiet ? 400 : 500;
    if (options_.editable) {
        editor_ = new QLineEdit(options_.text);
        editor_->setFrame(false);
        editor_->setFont(orvikType(this).px(valueSize).withWeight(valueWeight).font());
        editor_->setPlaceholderText(options_.hint.value_or(QString()));
        editor_->setObjectName(options_.fieldKey.isEmpty() ? QStringLiteral("orvik.filledField.input")
                                                           : options_.fieldKey);
        if (!options_.label.isEmpty()) editor_->setAccessibleName(options_.label);
        editor_->setEnabled(options_.enabled);
        QPalette pal = editor_->palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        pal.setColor(QPalette::Text, compact(this).ink);
        pal.setColor(QPalette::PlaceholderText, compact(this).inkFaint);
        editor_->setPalette(pal);
        if (options_.password) editor_->setEchoMode(QLineEdit::Password);
        connect(editor_, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (options_.onChanged) options_.onChanged(t);
        });
        connect(editor_, &QLineEdit::returnPressed, this, [this] {
            if (options_.onSubmitted) options_.onSubmitted(editor_->text());
        });
        editor_->installEventFilter(this);
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(editor_, 1);
        if (options_.suffix) {
            suffix_ = new kit::KitText(
                *options_.suffix, [](const QWidget* w) { return orvikType(w).px(12).withColor(compact(w).inkFaint); });
            line->addWidget(suffix_);
        }
        texts->addLayout(line);
        if (options_.autofocus) editor_->setFocus();
        setFocusProxy(editor_);
    } else {
        const bool shown = options_.value && !options_.value->isEmpty();
        value_ =
            new kit::KitText(shown ? *options_.value : options_.hint.value_or(QString()),
                             [this, valueSize, valueWeight](const QWidget* w) {
                                 const bool showing = options_.value && !options_.value->isEmpty();
                                 if (!showing) return orvikType(w).px(13.5).withColor(compact(w).inkFaint);
                                 return orvikType(w).px(valueSize).withWeight(valueWeight).withColor(compact(w).ink);
                             });
        value_->setObjectName(options_.fieldKey.isEmpty() ? QStringLiteral("orvik.filledField.value")
                                                          : options_.fieldKey);
        if (options_.maxLines > 1) {
            value_->setWrap(true);
            value_->setMaxLines(options_.maxLines);
        }
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        line->addWidget(value_);
        suffix_ = new kit::KitText(options_.suffix.value_or(QString()),
                                   [](const QWidget* w) { return orvikType(w).px(12).withColor(compact(w).inkFaint); });
        suffix_->setObjectName(QStringLiteral("orvik.filledField.suffix"));
        suffix_->setVisible(options_.suffix && shown);
        line->addWidget(suffix_);
        line->addStretch(1);
        texts->addLayout(line);
        box_->setAccessibleName(options_.label);
    }
    row->addLayout(texts, 1);
    // The end element: the first that applies.
    if (options_.trailing) {
        row->addWidget(options_.trailing);
    } else if (options_.editable && options_.password) {
        auto* reveal = new FilledFieldGlyphButton(kFilledEyeGlyph, options_.dense ? 16 : 17,
                                                  QStringLiteral("orvik.filledField.reveal"));
        reveal_ = reveal;
        connect(reveal, &QAbstractButton::clicked, this, [this] {
            if (options_.enabled) setRevealed(!revealed_);
        });
        row->addWidget(reveal);
        setRevealed(false);
    } else if (options_.onClear) {
        auto* clear = new FilledFieldGlyphButton(icons::x, 14, QStringLiteral("orvik.filledField.clear"));
        clear->setAccessibleName(options_.clearLabel.value_or(QString()));
        connect(clear, &QAbstractButton::clicked, this, [this] {
            if (options_.onClear) options_.onClear();
        });
        clear_ = clear;
        row->addWidget(clear);
    } else if (options_.trailingIcon) {
        auto* icon = new FilledFieldGlyph(*options_.trailingIcon, options_.dense ? 16 : 17);
        icon->setObjectName(QStringLiteral("orvik.filledField.trailingIcon"));
        row->addWidget(icon);
    }
    // Taps on the box: the caller's action, else focus for the input.
    if (options_.enabled) {
        if (options_.onTap) {
            box->onTap = options_.onTap;
            box_->setCursor(Qt::PointingHandCursor);
            box_->setFocusPolicy(Qt::StrongFocus);
        } else if (editor_) {
            box->onTap = [this] { editor_->setFocus(Qt::MouseFocusReason); };
        }
    }
    auto* column = new QWidget;
    auto* cl = new QVBoxLayout(column);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(6);
    cl->addWidget(box_);
    error_ = new kit::KitText(options_.error.value_or(QString()),
                              [](const QWidget* w) { return orvikType(w).px(11.5).withColor(compact(w).bad); });
    error_->setObjectName(QStringLiteral("orvik.filledField.error"));
    error_->setContentsMargins(16, 0, 0, 0);
    error_->setWrap(true);
    error_->setMaxLines(3);
    error_->setVisible(options_.error.has_value());
    cl->addWidget(error_);
    refusal_ = new form_overlay::OrvikRefusal(options_.error && !options_.error->isEmpty(), column);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(refusal_);
    foundation::watchOrvikTheme(this);
}

QString OrvikFilledField::text() const { return editor_ ? editor_->text() : options_.value.value_or(QString()); }

void OrvikFilledField::setError(const std::optional<QString>& error) {
    options_.error = error;
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());
    if (caption_) caption_->update();
    refusal_->setRefused(error && !error->isEmpty());
}

void OrvikFilledField::setValue(const std::optional<QString>& value) {
    if (!value_) return;
    options_.value = value;
    const bool shown = value && !value->isEmpty();
    value_->setText(shown ? *value : options_.hint.value_or(QString()));
    suffix_->setVisible(options_.suffix && shown);
}

void OrvikFilledField::setRevealed(bool revealed) {
    revealed_ = revealed;
    if (editor_) editor_->setEchoMode(revealed ? QLineEdit::Normal : QLineEdit::Password);
    if (auto* button = static_cast<FilledFieldGlyphButton*>(reveal_)) {
        button->setGlyph(revealed ? kFilledEyeOffGlyph : kFilledEyeGlyph);
        button->setAccessibleName(revealed ? orvik_ui::foundation::l10n(this).kitHidePassword()
                                           : orvik_ui::foundation::l10n(this).kitShowPassword());
    }
}

bool OrvikFilledField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) box_->update();
    return QWidget::eventFilter(watched, event);
}

bool OrvikFilledField::focused() const { return options_.focusRing && editor_ && editor_->hasFocus(); }

QColor OrvikFilledField::fillColor() const {
    const bool onSurface = foundation::OrvikOnSurface::of(this);
    const auto& k = compact(this);
    if (focused()) return onSurface ? k.surface : k.canvas;
    if (options_.highlighted && !options_.outlined) return onSurface ? k.sunken : k.surface;
    if (options_.outlined) return onSurface ? k.surface : k.canvas;
    return onSurface ? k.sunken : k.surface;
}

std::optional<std::pair<double, QColor>> OrvikFilledField::border() const {
    const auto& k = compact(this);
    if (focused()) return std::pair{2.0, k.ink};
    if (options_.highlighted) return std::pair{1.6, k.accent};
    if (options_.outlined) return std::pair{1.5, k.line};
    return std::nullopt;
}

}  // namespace orvik_ui::backoffice
