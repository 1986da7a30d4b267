#pragma once
// The small English/Kiswahili switch of the setup screens.

#include "orvik_ui/l10n/language_choice.hpp"

#include <QPointer>
#include <QWidget>

namespace orvik_ui::l10n {

// Shows the language in effect (not the stored choice, so a device that follows the system
// shows the system's language). Wide: "English · Kiswahili" with the current one bold; a tap
// on the other stores it. Compact: one round button that switches to the other language.
// Call `refresh` when the choice changes.
class SetupLanguage : public QWidget {
    Q_OBJECT
  public:
    explicit SetupLanguage(OrvikLanguageChoice choice, QWidget* parent = nullptr);

    void refresh();
    QString current() const;
    bool compactForm() const { return compactForm_; }

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

  private:
    void switchTo(const QString& code);

    OrvikLanguageChoice choice_;
    bool compactForm_ = false;
    QString shown_;  // the language the children were made for
    QPointer<QWidget> body_;
};

}  // namespace orvik_ui::l10n
