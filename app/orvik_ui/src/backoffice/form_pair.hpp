#pragma once
// Two form fields side by side, or stacked when narrow.

#include <QWidget>

namespace orvik_ui::backoffice {

// Two form fields side by side, or under each other below 560 wide.
class OrvikFormPair : public QWidget {
    Q_OBJECT
  public:
    OrvikFormPair(QWidget* first, QWidget* second, QWidget* parent = nullptr);
    bool isStacked() const { return width() < 560; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    QWidget* first_;
    QWidget* second_;
};

}  // namespace orvik_ui::backoffice
