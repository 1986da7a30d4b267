#include "orvik_ui/l10n/language_picker.hpp"

#include "form/orvik_select.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QEvent>
#include <QVBoxLayout>

namespace orvik_ui::l10n {

namespace {

const QString kLanguagePickerSystem = QStringLiteral("system");

}  // namespace

LanguagePicker::LanguagePicker(OrvikLanguageChoice choice, QWidget* parent)
    : QWidget(parent), choice_(std::move(choice)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refresh();
    QPointer<LanguagePicker> self(this);
    connect(&foundation::OrvikThemeHost::global(), &foundation::OrvikThemeHost::changed, this, [self] {
        if (self) self->refresh();
    });
}

form::OrvikSelect* LanguagePicker::select() const { return select_; }

QString LanguagePicker::value() const {
    const std::optional<QString> stored = choice_.stored ? choice_.stored() : std::nullopt;
    return stored.value_or(kLanguagePickerSystem);
}

void LanguagePicker::choose(const QVariant& value) {
    if (!value.isValid() || !choice_.store) return;
    const QString code = value.toString();
    if (code == kLanguagePickerSystem)
        choice_.store(std::nullopt);
    else
        choice_.store(code);
}

void LanguagePicker::refresh() {
    const bool loading = choice_.loading && choice_.loading();
    const auto catalogue = foundation::l10n(this);
    const bool swahili = catalogue.isSwahili();
    const QString label = catalogue.kitLanguage();
    if (select_ && loading == builtLoading_ && swahili == builtSwahili_) {
        select_->setValue(QVariant(value()));
        return;
    }
    // The select fixes its enabled state and labels when made; both change rarely.
    builtLoading_ = loading;
    builtSwahili_ = swahili;
    delete select_;
    QPointer<LanguagePicker> self(this);
    form::OrvikSelectSetup setup{
        .key = QStringLiteral("language.select"),
        .value = QVariant(value()),
        .options = {{kLanguagePickerSystem, catalogue.kitDeviceLanguage()},
                    {QStringLiteral("en"), QStringLiteral("English")},
                    {QStringLiteral("sw"), QStringLiteral("Kiswahili")}},
        .onChanged =
            [self](const QVariant& v) {
                if (self) self->choose(v);
            },
        .enabled = !loading,
    };
    select_ = new form::OrvikSelect(std::move(setup), this);
    select_->setAccessibleName(label);
    select_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
    layout()->addWidget(select_);
}

bool LanguagePicker::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange || e->type() == foundation::kOrvikScopeChanged) refresh();
    return QWidget::event(e);
}

}  // namespace orvik_ui::l10n
