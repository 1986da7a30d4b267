#include "backoffice/choice_pills.hpp"
#include "backoffice/find_field.hpp"

#include "orvik_ui/calm/calm_field.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvik_ui::backoffice {

using foundation::compact;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikOnSurface;
using foundation::OrvikTextStyle;
using foundation::OrvikThemeHost;
using foundation::orvikType;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;

namespace {

void fillCapsule(QPainter& p, const QRectF& r, const QColor& c) {
    QPainterPath path;
    const double radius = std::min(r.width(), r.height()) / 2.0;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, c);
}

QColor neutralFill(const QWidget* w, bool swapped) {
    const bool onSurface = OrvikOnSurface::of(w) != swapped;
    return onSurface ? compact(w).sunken : compact(w).surface;
}

}  // namespace

ChoicePillsSizing choicePillsSizing(double h) {
    if (h >= 48) return {4, 13, 16, 4};
    if (h >= 44) return {4, 13, 15, 2};
    if (h >= 38) return {3, 12.5, 13, 2};
    return {3, 12, 11, 2};
}

// ---- Choice pills ------------------------------------------------------------------

class OrvikChoicePillsBase::Pill : public QWidget {
  public:
    Pill(OrvikChoicePillsBase* owner, int index) : QWidget(owner), owner_(owner), index_(index) {
        const bool selected = owner->chosen_ == index;
        setAccessibleName(owner->labels_[index]);
        setProperty("orvikSemanticSelected", selected);
        if (owner->onTapIndex_) {
            setProperty("orvikSemanticButton", true);
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::StrongFocus);
            setAttribute(Qt::WA_Hover);
        }
    }
    bool selected() const { return owner_->chosen_ == index_; }
    QSize sizeHint() const override {
        const ChoicePillsSizing s = owner_->sizing_;
        const double w = measureText(owner_->labels_[index_], owner_->labelStyle(selected())) + 2 * s.pillPadding;
        return QSize(static_cast<int>(std::ceil(w)),
                     static_cast<int>(std::lround(owner_->height_ - 2 * s.trackPadding)));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        if (selected())
            fillCapsule(p, r, compact(this).fill());
        else if (owner_->onTapIndex_ && underMouse())
            fillCapsule(p, r, withAlpha(compact(this).ink, 0.06));
        paintTextIn(p, r, Qt::AlignCenter, owner_->labels_[index_], owner_->labelStyle(selected()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (owner_->onTapIndex_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            owner_->onTapIndex_(index_);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (owner_->onTapIndex_ &&
            (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            owner_->onTapIndex_(index_);
            return;
        }
        QWidget::keyPressEvent(e);
    }

  private:
    OrvikChoicePillsBase* owner_;
    int index_;
};

OrvikChoicePillsBase::OrvikChoicePillsBase(std::vector<QString> labels, std::optional<int> chosen,
                                           std::vector<QString> keys, std::function<void(int)> onTapIndex,
                                           double height, QWidget* parent)
    : QWidget(parent),
      labels_(std::move(labels)),
      chosen_(chosen),
      onTapIndex_(std::move(onTapIndex)),
      height_(height),
      sizing_(choicePillsSizing(height)) {
    auto* row = new QHBoxLayout(this);
    const int pad = static_cast<int>(sizing_.trackPadding);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(static_cast<int>(sizing_.gap));
    for (int i = 0; i < static_cast<int>(labels_.size()); ++i) {
        auto* pill = new Pill(this, i);
        if (i < static_cast<int>(keys.size()) && !keys[i].isEmpty()) pill->setObjectName(keys[i]);
        pill->setFixedSize(pill->sizeHint());
        row->addWidget(pill, 0, Qt::AlignVCenter);
        pills_.push_back(pill);
    }
    setFixedHeight(static_cast<int>(std::lround(height_)));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

QColor OrvikChoicePillsBase::trackColor() const { return neutralFill(this, false); }

OrvikTextStyle OrvikChoicePillsBase::labelStyle(bool selected) const {
    const OrvikCompactTokens& t = compact(this);
    return orvikType(this)
        .px(sizing_.labelPx)
        .withWeight(selected ? 600 : 500)
        .withColor(selected ? t.onFill() : t.inkSoft);
}

QSize OrvikChoicePillsBase::sizeHint() const {
    double w = 2 * sizing_.trackPadding;
    for (std::size_t i = 0; i < pills_.size(); ++i) w += pills_[i]->sizeHint().width() + (i > 0 ? sizing_.gap : 0);
    return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::lround(height_)));
}

void OrvikChoicePillsBase::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    fillCapsule(p, QRectF(rect()), trackColor());
}

// ---- Find field --------------------------------------------------------------------

class OrvikFindField::Glyph : public QWidget {
  public:
    Glyph(char32_t glyph, double size, QWidget* parent) : QWidget(parent), glyph_(glyph), size_(size) {
        setFixedSize(static_cast<int>(std::ceil(size)), static_cast<int>(std::ceil(size)));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, QRectF(rect()), glyph_, size_, compact(this).inkFaint);
    }

  private:
    char32_t glyph_;
    double size_;
};

class OrvikFindField::ClearButton : public QWidget {
  public:
    ClearButton(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
        setFixedSize(14 + 16, 14 + 16);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setProperty("orvikSemanticButton", true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(compact(this).ink, 0.06));
            p.drawEllipse(QRectF(rect()));
        }
        paintIcon(p, QRectF(8, 8, 14, 14), 0xE1B2, 14, compact(this).inkFaint);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onTap_();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            onTap_();
            return;
        }
        QWidget::keyPressEvent(e);
    }

  private:
    std::function<void()> onTap_;
};

class OrvikFindField::Chip : public QWidget {
  public:
    Chip(const QString& text, OrvikFindField* owner) : QWidget(owner), owner_(owner), text_(text) {
        setAccessibleName(text);
    }
    OrvikTextStyle style() const {
        return orvikType(this).px(10.5).withWeight(500).withHeight(1.3).withColor(compact(this).inkFaint);
    }
    QSize sizeHint() const override {
        const OrvikTextStyle s = style();
        return QSize(static_cast<int>(std::ceil(measureText(text_, s) + 22)),
                     static_cast<int>(std::ceil(s.lineHeight() + 10)));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        fillCapsule(p, QRectF(rect()), owner_->chipColor());
        paintTextIn(p, QRectF(rect()).adjusted(11, 5, -11, -5), Qt::AlignCenter, text_, style());
    }

  private:
    OrvikFindField* owner_;
    QString text_;
};

OrvikFindField::OrvikFindField(OrvikFindFieldOptions o, QWidget* parent) : QWidget(parent), options_(std::move(o)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 7, 0);
    row->setSpacing(0);
    row->addWidget(new Glyph(0xE151, 17, this), 0, Qt::AlignVCenter);
    row->addSpacing(10);

    const QString text = options_.controller ? options_.controller->text() : QString();
    auto* edit = new QLineEdit(text, this);
    editor_ = edit;
    if (!options_.fieldKey.isEmpty()) edit->setObjectName(options_.fieldKey);
    edit->setFrame(false);
    edit->setPlaceholderText(options_.hint);
    edit->setAccessibleName(options_.hint);
    edit->setProperty("orvikSemanticTextField", true);
    edit->setInputMethodHints(Qt::ImhNoPredictiveText);
    edit->setTextMargins(0, 0, 0, 0);
    edit->setContentsMargins(0, 0, 0, 0);
    auto applyLook = [this, edit] {
        const OrvikCompactTokens& t = compact(this);
        const OrvikTextStyle style = orvikType(this).px(13.5).withColor(t.ink);
        edit->setFont(style.font());
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        pal.setColor(QPalette::Text, t.ink);
        pal.setColor(QPalette::PlaceholderText, t.inkFaint);
        edit->setPalette(pal);
        edit->setFixedHeight(static_cast<int>(std::ceil(style.lineHeight())));
    };
    applyLook();
    edit->setAutoFillBackground(false);
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& value) {
        if (options_.controller) options_.controller->setText(value);
        if (options_.onChanged) options_.onChanged(value);
    });
    connect(edit, &QLineEdit::returnPressed, this, [this, edit] {
        if (options_.onSubmitted) options_.onSubmitted(edit->text());
    });
    row->addWidget(edit, 1, Qt::AlignVCenter);

    if (!text.isEmpty()) {
        clear_ = new ClearButton(
            [this, edit] {
                if (options_.controller) options_.controller->setText(QString());
                edit->clear();
                if (options_.onChanged) options_.onChanged(QString());
            },
            this);
        if (!options_.clearKey.isEmpty()) clear_->setObjectName(options_.clearKey);
        if (options_.clearLabel) clear_->setAccessibleName(*options_.clearLabel);
        row->addWidget(clear_, 0, Qt::AlignVCenter);
    } else if (options_.shortcutHint) {
        chip_ = new Chip(*options_.shortcutHint, this);
        chip_->setFixedSize(chip_->sizeHint());
        row->addWidget(chip_, 0, Qt::AlignVCenter);
    }
    setFixedHeight(static_cast<int>(std::lround(options_.height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    watchOrvikTheme(this);
    // The line edit keeps its own font and palette, so a theme switch restyles it.
    connect(&OrvikThemeHost::global(), &OrvikThemeHost::changed, edit, applyLook);
}

QColor OrvikFindField::fillColor() const { return neutralFill(this, false); }
QColor OrvikFindField::chipColor() const { return neutralFill(this, true); }

QSize OrvikFindField::sizeHint() const { return QSize(280, static_cast<int>(std::lround(options_.height))); }

void OrvikFindField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    fillCapsule(p, QRectF(rect()), fillColor());
}

}  // namespace orvik_ui::backoffice
