#pragma once
// The dashboard stat card: a figure, its change, a caption and a trend line.

#include "orvik_ui/charts/stat_delta.hpp"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvik_ui::charts {

// What a dashboard stat card shows. Views given here are owned by the card once built.
struct OrvikStatSpec {
    QString label;
    QString value;
    QString caption;
    std::optional<QString> shortValue;
    std::optional<OrvikStatDelta> delta;
    std::optional<QColor> color;
    std::optional<std::vector<double>> trend;
    std::function<QWidget*()> footer;  // built on demand
    std::function<QWidget*()> leading;
    bool strongLabel = false;
    std::function<QWidget*()> tag;  // a state tag, shown when there is no delta
    std::function<void()> onTap;
};

struct OrvikStatCardMetrics {
    double height;
    double left, top, right, bottom;
    double radius;
};

// Height, padding and corner radius of a card by width class, requested height and text scale.
OrvikStatCardMetrics orvikStatCardMetrics(bool narrow, std::optional<double> height, double scale);

class OrvikStatCard : public QWidget {
    Q_OBJECT
  public:
    OrvikStatCard(OrvikStatSpec stat, int index, std::optional<double> height = std::nullopt, bool large = false,
                  QWidget* parent = nullptr);

    bool narrow() const { return narrow_; }
    bool hovered() const { return hovered_; }
    OrvikStatCardMetrics metrics() const;
    QColor fillColor() const;
    // The short form used when the full figure does not fit (none when equal to the value).
    std::optional<QString> shortForm() const;

    QSize sizeHint() const override;

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

  private:
    void rebuild();
    double scale() const;
    OrvikStatSpec spec_;
    int index_;
    std::optional<double> height_;
    bool large_;
    bool narrow_ = false;
    bool updating_ = false;
    bool needsRebuild() const;
    bool built_ = false;
    bool hovered_ = false;
    QPointer<QWidget> watchedWindow_;
    QWidget* body_ = nullptr;
};

}  // namespace orvik_ui::charts
