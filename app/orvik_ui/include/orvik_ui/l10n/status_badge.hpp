#pragma once
// A record's status as a small coloured pill in the active language.

#include "orvik_ui/compact/state_tag.hpp"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace orvik_ui::l10n {

// Shows a status token as a state tag: its label in the language in effect, with a tone that
// says whether the state is good, waiting, bad or neutral. Holds no state beyond the token;
// the tag is made again when the language in effect changes.
class OrvikStatusBadge : public QWidget {
    Q_OBJECT
  public:
    // `key` becomes the badge's object name, by which automation finds it.
    explicit OrvikStatusBadge(const QString& token, const QString& key = {}, QWidget* parent = nullptr);

    // The tone of a token as given, trimmed and lower-cased; underscores and hyphens are
    // kept, so "partially_paid" is neutral while "paid" is good.
    static compact::StateTone toneOf(const QString& token);

    const QString& token() const { return token_; }
    // The text the badge shows now.
    QString text() const;
    const compact::StateTag* tag() const { return tag_; }

  protected:
    bool event(QEvent* e) override;

  private:
    // The token as a title: separators made spaces and each word capitalised; "Unknown" when blank.
    static QString label(const QString& token);
    void refresh();

    QString token_;
    QPointer<compact::StateTag> tag_;
};

}  // namespace orvik_ui::l10n
