#pragma once
// Skeleton mode over a subtree and the painting of one placeholder shape.

#include "orvik_ui/foundation/scopes.hpp"

#include <QColor>
#include <QPainterPath>
#include <QWidget>

class QTimer;

namespace orvik_ui::skeleton {

// Skeleton mode over a subtree: views below it that know how draw themselves as soft
// placeholder shapes (texts become bars, charts their bones) under a slow shimmer.
class OrvikSkeleton : public foundation::OrvikScope {
    Q_OBJECT
  public:
    OrvikSkeleton(QWidget* child, bool enabled, QWidget* parent = nullptr);
    void setEnabled(bool enabled);
    bool isOn() const;
    // 0..1 position of the shimmer sweep.
    double phase() const;

    static bool showing(const QWidget* widget);
    static QColor baseColor(const QWidget* widget);
    static QColor highlightColor(const QWidget* widget);

  private:
    QTimer* ticker_;
    qint64 started_;
};

// Fills a placeholder shape of `view` with the skeleton's base colour or its shimmer.
void orvikPaintPlaceholder(QPainter& painter, const QWidget* view, const QPainterPath& shape);

}  // namespace orvik_ui::skeleton
