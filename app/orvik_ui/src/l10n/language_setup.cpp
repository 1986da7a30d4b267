#include "orvik_ui/l10n/language_setup.hpp"

#include "backoffice/tap_surface.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "shell/round_icon_button.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace orvik_ui::l10n {

namespace {

// One language name of the wide switch: bold while current, a button that stores it otherwise.
class LanguageOption : public backoffice::OrvikTapSurface {
  public:
    LanguageOption(const QString& name, bool current, std::function<void()> onTap, QWidget* parent)
        : OrvikTapSurface(current ? std::function<void()>{} : std::move(onTap), parent),
          name_(name),
          current_(current) {
        setAccessibleName(name);
        // Read by assistive tools and tests as the option's selected state.
        setProperty("selected", current);
        setFocusPolicy(current ? Qt::NoFocus : Qt::StrongFocus);
        setCursor(current ? Qt::ArrowCursor : Qt::PointingHandCursor);
        foundation::watchOrvikTheme(this);
    }
    QSize sizeHint() const override {
        return QSize(static_cast<int>(std::ceil(foundation::measureText(name_, style()))) + 2, 28);
    }
    bool current() const { return current_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        foundation::paintTextIn(p, QRectF(rect()), Qt::AlignCenter, name_, style(), false);
    }

  private:
    foundation::OrvikTextStyle style() const {
        const foundation::OrvikCompactTokens& t = foundation::compact(this);
        return foundation::orvikType(this)
            .px(13)
            .withWeight(current_ ? 700 : 400)
            .withColor(current_ || hovered() ? t.ink : t.inkSoft);
    }

    QString name_;
    bool current_;
};

QString languageSetupOther(const QString& current) {
    return current == QLatin1String("sw") ? QStringLiteral("en") : QStringLiteral("sw");
}

}  // namespace

SetupLanguage::SetupLanguage(OrvikLanguageChoice choice, QWidget* parent)
    : QWidget(parent), choice_(std::move(choice)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    refresh();
    QPointer<SetupLanguage> self(this);
    connect(&foundation::OrvikThemeHost::global(), &foundation::OrvikThemeHost::changed, this, [self] {
        if (self) self->refresh();
    });
}

QString SetupLanguage::current() const {
    const QString code = choice_.effective ? choice_.effective() : QString();
    return code == QLatin1String("sw") ? code : QStringLiteral("en");
}

void SetupLanguage::switchTo(const QString& code) {
    if (choice_.store) choice_.store(code);
}

void SetupLanguage::refresh() {
    const bool compactNow = foundation::isCompact(this);
    const QString now = current();
    const bool swahiliCatalogue = foundation::l10n(this).isSwahili();
    const QString made =
        now + QLatin1String(compactNow ? "/compact" : "/wide") + QLatin1String(swahiliCatalogue ? "/sw" : "/en");
    if (body_ && made == shown_) return;
    shown_ = made;
    compactForm_ = compactNow;
    delete body_;
    auto* row = qobject_cast<QHBoxLayout*>(layout());
    if (!row) return;

    QPointer<SetupLanguage> self(this);
    const QString other = languageSetupOther(now);
    if (compactNow) {
        // The button names the language a tap switches to; around it, what the control is.
        body_ = new QWidget(this);
        body_->setAccessibleName(foundation::l10n(this).kitLanguage());
        auto* holder = new QHBoxLayout(body_);
        holder->setContentsMargins(0, 0, 0, 0);
        holder->addWidget(new shell::OrvikRoundIconButton(
            {.icon = icons::languages,
             .label = other == QLatin1String("en") ? QStringLiteral("English") : QStringLiteral("Kiswahili"),
             .onTap =
                 [self, other] {
                     if (self) self->switchTo(other);
                 },
             .key = QStringLiteral("language.select")},
            body_));
    } else {
        body_ = new QWidget(this);
        body_->setObjectName(QStringLiteral("language.select"));
        auto* options = new QHBoxLayout(body_);
        options->setContentsMargins(0, 0, 0, 0);
        options->setSpacing(2);
        for (const char* code : {"en", "sw"}) {
            const QString c = QString::fromLatin1(code);
            if (c == QLatin1String("sw")) {
                options->addWidget(new kit::KitText(
                    QStringLiteral(" · "),
                    [](const QWidget* w) {
                        return foundation::orvikType(w).px(13).withColor(foundation::compact(w).inkFaint);
                    },
                    body_));
            }
            auto* option = new LanguageOption(
                c == QLatin1String("en") ? QStringLiteral("English") : QStringLiteral("Kiswahili"), c == now,
                [self, c] {
                    if (self) self->switchTo(c);
                },
                body_);
            option->setObjectName(QStringLiteral("language.") + c);
            options->addWidget(option);
        }
    }
    row->addWidget(body_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    body_->show();
    updateGeometry();
}

void SetupLanguage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (foundation::isCompact(this) != compactForm_) refresh();
}

bool SetupLanguage::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange || e->type() == foundation::kOrvikScopeChanged) refresh();
    return QWidget::event(e);
}

}  // namespace orvik_ui::l10n
