#pragma once
// The small upper-case caption over a group of fields.

#include "backoffice/tap_surface.hpp"

#include <QString>
#include <QWidget>

namespace orvik_ui::backoffice {

// The small upper-case caption over a group of fields.
class OrvikSideCaption : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikSideCaption(const QString& text, QWidget* parent = nullptr);
    QString shownText() const { return text_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString text_;
};

}  // namespace orvik_ui::backoffice
