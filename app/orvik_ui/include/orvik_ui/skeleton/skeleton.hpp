#pragma once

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

// Placeholder list rows: avatar, title and subtitle bars, an amount bar.
class OrvikSkeletonRows : public QWidget {
  Q_OBJECT
 public:
  OrvikSkeletonRows(int count, double rowHeight, QWidget* parent = nullptr);
  struct RowShapes {
    QRectF avatar, title, subtitle, trailing;
    bool topBorder;
  };
  RowShapes rowShapes(int index, double width) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int count_;
  double rowHeight_;
};

// A line chart's placeholder: five grid lines and a soft wave.
class OrvikChartBone : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikChartBone(QWidget* parent = nullptr);
  static QPainterPath wavePath(QSizeF size);
  static void paintBone(QPainter& painter, const QWidget* view, const QRectF& area);

 protected:
  void paintEvent(QPaintEvent*) override;
};

class OrvikSparklineBone : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikSparklineBone(double height, QWidget* parent = nullptr);
  static QRectF barRect(QSizeF size);

 protected:
  void paintEvent(QPaintEvent*) override;
};

// "Updating…": the last figures stay on screen while they refresh.
class OrvikUpdatingTag : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikUpdatingTag(bool compact, QWidget* parent = nullptr);
  QString text() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;

 private:
  void refreshAccessibleName();
  bool compact_;
};

class OrvikUpdatingScope : public foundation::OrvikScope {
  Q_OBJECT
 public:
  OrvikUpdatingScope(bool updating, QWidget* child, QWidget* parent = nullptr);
  static bool of(const QWidget* widget);
};

}  // namespace orvik_ui::skeleton
