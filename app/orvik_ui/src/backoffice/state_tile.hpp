#pragma once
// A rounded tile holding one icon.

#include <QWidget>

namespace orvik_ui::backoffice {

// A 56 × 56 rounded tile holding one icon.
class OrvikStateTile : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikStateTile(char32_t icon, QWidget* parent = nullptr);
    QColor fillColor() const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    char32_t icon_;
};

}  // namespace orvik_ui::backoffice
