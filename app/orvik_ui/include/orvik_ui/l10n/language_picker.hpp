#pragma once
// The settings select of the device's language: Device language, English or Kiswahili.

#include "orvik_ui/l10n/language_choice.hpp"

#include <QPointer>
#include <QWidget>

namespace orvik_ui::form {
class OrvikSelect;
}  // namespace orvik_ui::form

namespace orvik_ui::l10n {

// Shows the stored choice ("system" when none), unlike the setup switch; disabled while the
// preferences load. Fills the width it is given. Call `refresh` when the choice changes.
class LanguagePicker : public QWidget {
    Q_OBJECT
  public:
    explicit LanguagePicker(OrvikLanguageChoice choice, QWidget* parent = nullptr);

    void refresh();
    form::OrvikSelect* select() const;
    // The value the select shows: "system", "en" or "sw".
    QString value() const;
    // What a pick of `value` does: "system" clears the choice, "en" and "sw" store it, nothing does nothing.
    void choose(const QVariant& value);

  protected:
    bool event(QEvent* e) override;

  private:
    OrvikLanguageChoice choice_;
    QPointer<form::OrvikSelect> select_;
    bool builtLoading_ = false;
    bool builtSwahili_ = false;
};

}  // namespace orvik_ui::l10n
