#include "form/orvik_text_field.hpp"

#include "form_overlay/refusal.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik_ui::form {

using foundation::orvik;

namespace {

bool textFieldIsNumber(OrvikKeyboard k) {
    return k == OrvikKeyboard::number || k == OrvikKeyboard::signedNumber || k == OrvikKeyboard::decimal;
}

Qt::InputMethodHints textFieldHints(OrvikKeyboard k) {
    switch (k) {
        case OrvikKeyboard::number:
            return Qt::ImhDigitsOnly;
        case OrvikKeyboard::signedNumber:
        case OrvikKeyboard::decimal:
            return Qt::ImhFormattedNumbersOnly;
        case OrvikKeyboard::phone:
            return Qt::ImhDialableCharactersOnly;
        case OrvikKeyboard::email:
            return Qt::ImhEmailCharactersOnly;
        case OrvikKeyboard::multiline:
            return Qt::ImhMultiLine;
        case OrvikKeyboard::text:
            return Qt::ImhNone;
    }
    return Qt::ImhNone;
}

// The box in the field look; the editor sits on its fill.
class TextFieldBox : public QWidget {
  public:
    TextFieldBox(OrvikFieldSize size, bool multi) : size_(size), multi_(multi) {
        setObjectName(QStringLiteral("orvik.field.box"));
        if (!multi_) setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        foundation::watchOrvikTheme(this);
    }
    QWidget* editor = nullptr;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const OrvikFieldStyle style = orvikFieldStyle(this, size_);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), style.radius, style.radius);
        p.fillPath(path, style.fill);
        if (editor && editor->hasFocus()) p.strokePath(path, QPen(orvik(this).colors.ring, 1.5));
        QPalette pal = editor->palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        pal.setColor(QPalette::Text, orvik(this).colors.foreground);
        pal.setColor(QPalette::PlaceholderText, orvik(this).colors.mutedForeground);
        if (pal != editor->palette()) editor->setPalette(pal);
    }
    // One-line boxes are as high as the field rule says for the window they are in.
    QSize sizeHint() const override {
        QSize hint = QWidget::sizeHint();
        if (!multi_) hint.setHeight(static_cast<int>(orvikFieldHeight(this, size_)));
        return hint;
    }
    QSize minimumSizeHint() const override {
        QSize hint = QWidget::minimumSizeHint();
        if (!multi_) hint.setHeight(static_cast<int>(orvikFieldHeight(this, size_)));
        return hint;
    }
    void resizeEvent(QResizeEvent*) override {
        if (!multi_ && height() != static_cast<int>(orvikFieldHeight(this, size_))) updateGeometry();
    }

  private:
    OrvikFieldSize size_;
    bool multi_;
};

}  // namespace

OrvikTextField::OrvikTextField(OrvikTextFieldOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    if (!options_.key.isEmpty()) setObjectName(options_.key);
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(6);
    auto* box = new TextFieldBox(options_.size, multiline());
    box_ = box;
    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(8);
    const QFont font = orvik(this).textStyles[1].font();
    if (multiline()) {
        multi_ = new QPlainTextEdit(options_.text);
        multi_->setFrameShape(QFrame::NoFrame);
        multi_->setFont(font);
        multi_->setPlaceholderText(options_.placeholder.value_or(QString()));
        multi_->setInputMethodHints(textFieldHints(OrvikKeyboard::multiline));
        multi_->setTabChangesFocus(true);
        const int lineHeight = QFontMetrics(font).lineSpacing();
        multi_->setFixedHeight(lineHeight * options_.maxLines + 14);
        row->setContentsMargins(8, 4, 8, 4);
        row->addWidget(multi_);
        connect(multi_, &QPlainTextEdit::textChanged, this, [this] {
            if (options_.onChanged) options_.onChanged(multi_->toPlainText());
        });
        box->editor = multi_;
    } else {
        line_ = new QLineEdit(options_.text);
        line_->setFrame(false);
        line_->setFont(font);
        line_->setPlaceholderText(options_.placeholder.value_or(QString()));
        line_->setInputMethodHints(textFieldHints(keyboard()));
        if (options_.obscureText) line_->setEchoMode(QLineEdit::Password);
        if (options_.leading) row->addWidget(options_.leading);
        row->addWidget(line_, 1);
        if (options_.trailing) row->addWidget(options_.trailing);
        connect(line_, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (options_.onChanged) options_.onChanged(t);
        });
        connect(line_, &QLineEdit::returnPressed, this, [this] {
            if (options_.onSubmitted) options_.onSubmitted(line_->text());
        });
        box->editor = line_;
    }
    editor()->installEventFilter(this);
    editor()->setObjectName(options_.key.isEmpty() ? QStringLiteral("orvik.field.editor") : options_.key + ".editor");
    setFocusProxy(editor());
    columnLayout->addWidget(box_);
    error_ = new kit::KitText(options_.error.value_or(QString()), [](const QWidget* w) {
        return foundation::orvikType(w).px(12.5).withColor(orvik(w).colors.destructive);
    });
    error_->setObjectName(QStringLiteral("orvik.field.error"));
    error_->setWrap(true);
    error_->setMaxLines(3);
    error_->setVisible(options_.error && !options_.error->isEmpty());
    columnLayout->addWidget(error_);
    const bool refused = options_.error && !options_.error->isEmpty();
    refusal_ = new form_overlay::OrvikRefusal(refused, column);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(refusal_);
    setEnabledField(options_.enabled);
    if (options_.autofocus) {
        QPointer<QWidget> target(editor());
        QTimer::singleShot(0, this, [target] {
            if (target) target->setFocus(Qt::OtherFocusReason);
        });
    }
}

QWidget* OrvikTextField::editor() const {
    if (multi_) return multi_;
    return line_;
}

OrvikKeyboard OrvikTextField::keyboard() const {
    if (multiline()) return OrvikKeyboard::multiline;
    return options_.keyboardType.value_or(OrvikKeyboard::text);
}

QString OrvikTextField::text() const { return multi_ ? multi_->toPlainText() : line_->text(); }

void OrvikTextField::setText(const QString& text) {
    if (multi_)
        multi_->setPlainText(text);
    else
        line_->setText(text);
}

void OrvikTextField::setError(const std::optional<QString>& error) {
    options_.error = error;
    const bool refused = error && !error->isEmpty();
    error_->setText(error.value_or(QString()));
    error_->setVisible(refused);
    refusal_->setRefused(refused);
}

void OrvikTextField::setEnabledField(bool enabled) {
    options_.enabled = enabled;
    editor()->setEnabled(enabled);
}

void OrvikTextField::selectOnFocus() {
    if (!editor()->hasFocus() || !options_.enabled || !options_.keyboardType) return;
    if (!textFieldIsNumber(*options_.keyboardType) || multiline() || line_->text().isEmpty()) return;
    line_->selectAll();
}

bool OrvikTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        box_->update();
        if (event->type() == QEvent::FocusIn) {
            // After the editor's own focus handling, which places the caret.
            QPointer<OrvikTextField> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self) self->selectOnFocus();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace orvik_ui::form
