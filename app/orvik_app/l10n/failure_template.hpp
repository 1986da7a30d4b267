#pragma once
// A failure sentence's template ("could not read {path}: {reason}") matched against a whole
// text, giving the text in place of each placeholder.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvik_app::l10n {

class FailureTemplate {
  public:
    // `pattern` is literal text with placeholders written as {name}; a placeholder named in
    // `digitPlaceholders` takes one or more of the digits 0 to 9 and nothing else.
    explicit FailureTemplate(const QString& pattern, const QStringList& digitPlaceholders = {});

    // The placeholders' texts, in order, when the whole text fits the template. Each
    // placeholder takes as little as it can (possibly nothing, line breaks included): it ends
    // at the earliest occurrence of the literal after it that still lets the rest match.
    std::optional<QStringList> match(const QString& text) const;

  private:
    struct Piece {
        QString literal;      // empty for a placeholder
        bool digits = false;  // a placeholder of digits only
    };

    bool match_from(const QString& text, std::size_t piece, qsizetype pos, QStringList& captures) const;

    std::vector<Piece> pieces_;
};

}  // namespace orvik_app::l10n
