#pragma once
// A constant table of English keys and their Swahili texts, as the label tables keep them.

#include <QHash>
#include <QString>

#include <span>

namespace orvik_app::l10n {

// One row of a label table; both texts are UTF-8.
struct LabelRow {
    const char* key = nullptr;
    const char* swahili = nullptr;
};

// The rows of one table keyed for lookup. Keys are compared exactly; a table that
// matches in any letter case keeps lower-case keys and lowers the text before asking.
class LabelTable {
  public:
    explicit LabelTable(std::span<const LabelRow> rows);

    // The Swahili text of `key`, or null when no row has it.
    const QString* find(const QString& key) const;
    // Distinct keys; equals the row count unless a key was entered twice.
    qsizetype size() const { return swahili_.size(); }

  private:
    QHash<QString, QString> swahili_;
};

}  // namespace orvik_app::l10n
