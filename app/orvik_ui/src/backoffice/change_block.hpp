#pragma once
// A card listing what an operation will change, before and after.

#include "orvik_ui/charts/stat_delta.hpp"

#include <QString>
#include <QWidget>

#include <vector>

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::backoffice {

// One line of a change block: what changes, from what to what, and by how much (already signed).
struct OrvikChangeRow {
    QString label;
    QString before;
    QString after;
    QString change;
    charts::OrvikTone tone = charts::OrvikTone::plain;
};

// A card listing what an operation will change, one before-and-after line per item.
class OrvikChangeBlock : public QWidget {
    Q_OBJECT
  public:
    OrvikChangeBlock(const QString& title, const QString& note, std::vector<OrvikChangeRow> rows,
                     std::vector<QWidget*> footer = {}, QWidget* parent = nullptr);
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // Views of row i: "change.label", "change.before", "change.after", "change.delta".
    kit::KitText* rowText(int row, const char* part) const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::vector<QWidget*> rows_;
};

}  // namespace orvik_ui::backoffice
