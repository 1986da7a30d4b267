#pragma once
// The "Updating…" tag and the scope that shows it while figures refresh.

#include "orvik_ui/foundation/scopes.hpp"

#include <QWidget>

namespace orvik_ui::skeleton {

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
