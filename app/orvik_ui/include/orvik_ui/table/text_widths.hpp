#pragma once
// A memo of one-line text widths, so fitting controls never lays out the same label twice.

#include <QFont>
#include <QHash>
#include <QString>

namespace orvik_ui::table {

// Keyed by text, font and text scale. Cleared when theme, text scale or language change, so no
// width measured under other settings is reused.
class OrvikTextWidths {
  public:
    double of(const QString& text, const QFont& font, double scale = 1.0);
    void clear() { widths_.clear(); }
    int size() const { return widths_.size(); }

  private:
    QHash<QString, double> widths_;
};

}  // namespace orvik_ui::table
