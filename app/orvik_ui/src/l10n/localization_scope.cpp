#include "orvik_ui/l10n/localization_scope.hpp"

#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>

namespace orvik_ui::l10n {

namespace {

constexpr const char* kLocalizationScopeProperty = "orvikLocale";

// Re-runs a view's text setter when the language in effect at its widget changes.
class LocalizationTextsBinding : public QObject {
  public:
    LocalizationTextsBinding(QWidget* widget, std::function<void(const OrvikLocalizations&)> apply)
        : QObject(widget), widget_(widget), apply_(std::move(apply)) {
        widget->installEventFilter(this);
        connect(&foundation::OrvikThemeHost::of(widget), &foundation::OrvikThemeHost::changed, this,
                [this] { refresh(false); });
        refresh(true);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::LanguageChange) refresh(false);
        return false;
    }

  private:
    void refresh(bool always) {
        const OrvikLocalizations catalogue = foundation::l10n(widget_);
        if (!always && catalogue.localeName == applied_) return;
        applied_ = catalogue.localeName;
        apply_(catalogue);
    }

    QWidget* widget_;
    std::function<void(const OrvikLocalizations&)> apply_;
    QString applied_;
};

}  // namespace

OrvikLocalizationScope::OrvikLocalizationScope(const OrvikLocalizations& catalogue, QWidget* child, QWidget* parent)
    : OrvikScope(kLocalizationScopeProperty, QString(catalogue.localeName), child, parent) {}

OrvikLocalizations OrvikLocalizationScope::catalogue() const {
    return OrvikLocalizations(property(kLocalizationScopeProperty).toString());
}

void OrvikLocalizationScope::setCatalogue(const OrvikLocalizations& catalogue) {
    if (property(kLocalizationScopeProperty).toString() == catalogue.localeName) return;
    setValue(QString(catalogue.localeName));
    // Views may rebuild their subtrees while handling the event, so hold guarded pointers.
    QList<QPointer<QWidget>> below;
    for (QWidget* w : findChildren<QWidget*>()) below.append(w);
    for (const QPointer<QWidget>& w : below) {
        if (!w) continue;
        QEvent e(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w, &e);
    }
}

void bindOrvikTexts(QWidget* widget, std::function<void(const OrvikLocalizations&)> apply) {
    new LocalizationTextsBinding(widget, std::move(apply));
}

}  // namespace orvik_ui::l10n
