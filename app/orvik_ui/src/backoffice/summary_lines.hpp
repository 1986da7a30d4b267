#pragma once
// Label and value lines of a summary block, and the panel that holds them.

#include "orvik_ui/charts/stat_delta.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace orvik_ui::foundation {
struct OrvikCompactTokens;
}  // namespace orvik_ui::foundation

namespace orvik_ui::backoffice {

// One label and value line of a summary block; the caller formats every text.
struct OrvikSummaryLine {
    QString label;
    QString value;
    std::vector<QWidget*> chips;
    bool muted = false;
    charts::OrvikTone tone = charts::OrvikTone::plain;
    bool total = false;
    QWidget* valueWidget = nullptr;
    bool waiting = false;
};

struct SummaryLineColors {
    QColor label, value;
};
// Muted wins, then waiting, then the tone.
SummaryLineColors summaryLineColors(const OrvikSummaryLine& line, const foundation::OrvikCompactTokens& tokens);

struct OrvikSummaryLinesOptions {
    std::vector<OrvikSummaryLine> lines;
    std::optional<QString> title;
    std::optional<QString> note;  // shown beside the title only
    std::optional<double> progress;
    bool divided = false;
    bool bare = false;
    bool recessed = false;
    std::vector<QWidget*> footer;
};

// A block of label and value lines with an optional heading, progress bar and footer.
class OrvikSummaryLines : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikSummaryLines(OrvikSummaryLinesOptions options, QWidget* parent = nullptr);
    QColor fillColor() const;                        // invisible when bare
    std::optional<double> progressFraction() const;  // clamped to 0..1
    // The value view of each line, in order.
    const std::vector<QWidget*>& valueViews() const { return values_; }
    const std::vector<QWidget*>& lineRows() const { return rows_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    class Row;
    class Bar;
    OrvikSummaryLinesOptions options_;
    std::vector<QWidget*> values_;
    std::vector<QWidget*> rows_;
};

struct OrvikSummaryPanelOptions {
    std::optional<QString> caption;
    std::optional<QString> figure;
    std::optional<QString> figureNote;
    std::vector<QWidget*> chips;
    std::vector<OrvikSummaryLine> lines;
    std::vector<QWidget*> children;
};

// The standard summary panel: money headline, chips, one summary block and further views.
class OrvikSummaryPanel : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikSummaryPanel(OrvikSummaryPanelOptions options, QWidget* parent = nullptr);
};

}  // namespace orvik_ui::backoffice
