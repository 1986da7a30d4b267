#pragma once
// A small filled capsule with a call to action.

#include "backoffice/status_item.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

namespace orvik_ui::backoffice {

// A small filled capsule with a call to action ("Add", "Set up").
class OrvikInkTag : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikInkTag(const QString& text, QWidget* parent = nullptr);
    QColor fillColor() const;
    QColor textColor() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString text_;
};

}  // namespace orvik_ui::backoffice
