#pragma once
// Figures and their change against a previous period, and the change chip.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::charts {

enum class OrvikTone { plain, good, bad };
QString toString(OrvikTone tone);  // "OrvikTone.good"

// A change against a previous period; normally exactly one of text, points, count and
// change is set.
struct OrvikStatDelta {
    std::optional<QString> text;
    std::optional<double> points;
    std::optional<long long> count;
    std::optional<double> change;
    std::optional<bool> textGood;
    std::optional<bool> goodWhenUp;
    std::optional<QString> hint;

    QString label() const;
    std::optional<bool> up() const;
    std::optional<bool> good() const;
    QString chipText() const;
};

// One entry of the stat strip.
struct OrvikStat {
    QString label;
    QString value;
    OrvikTone tone = OrvikTone::plain;
    bool pending = false;
    bool accented = false;
    std::optional<QString> suffix;
    std::optional<QString> key;
};

// One entry of the home screen's attention strip.
struct OrvikAttentionItem {
    QString label;
    long long count = 0;
    std::function<void()> onTap;
    bool urgent = false;
};

// The arrow triangle of a delta chip in a box of width w.
QPolygonF orvikDeltaArrow(bool up, double w);

// The change chip: green for good news, red for bad, neutral otherwise, with its own arrow.
class OrvikDeltaChip : public QWidget {
    Q_OBJECT
  public:
    OrvikDeltaChip(OrvikStatDelta delta, bool compact, QWidget* parent = nullptr);
    const OrvikStatDelta& delta() const { return delta_; }
    QColor fillColor() const;
    QColor inkColor() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikStatDelta delta_;
    bool compact_;
};

}  // namespace orvik_ui::charts
