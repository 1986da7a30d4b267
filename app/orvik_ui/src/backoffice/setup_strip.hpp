#pragma once
// The settings hub's set-up strip with its finished steps and to-do pills.

#include "backoffice/progress_bar.hpp"
#include "backoffice/tap_surface.hpp"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::backoffice {

// A finished setup step: a small check and its label.
class OrvikDoneStep : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikDoneStep(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString label_;
};

struct OrvikTodoPillOptions {
    QString label;
    std::optional<QString> detail;
    bool primary = false;
    std::function<void()> onTap;
    double height = 48;
    bool expand = false;
};

// A capsule button for a next setup step.
class OrvikTodoPill : public OrvikTapSurface {
    Q_OBJECT
  public:
    explicit OrvikTodoPill(OrvikTodoPillOptions options, QWidget* parent = nullptr);
    QColor fillColor() const;
    QColor labelColor() const;
    QColor buttonColor() const;
    QColor arrowColor() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikTodoPillOptions options_;
};

struct OrvikSetupStripOptions {
    QString title;
    QString countText;
    double progress = 0;
    QStringList doneSteps;
    std::vector<QWidget*> todo;
};

// The settings hub's set-up strip: title and count, progress, finished steps and to-do pills.
class OrvikSetupStrip : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikSetupStrip(OrvikSetupStripOptions options, QWidget* parent = nullptr);
    QWidget* stepsArea() const { return steps_; }
    OrvikProgressBar* progressBar() const { return bar_; }

  private:
    QWidget* steps_;
    OrvikProgressBar* bar_;
};

}  // namespace orvik_ui::backoffice
