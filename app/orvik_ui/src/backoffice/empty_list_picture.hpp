#pragma once
// The painted picture of an empty list.

#include <QWidget>

namespace orvik_ui::backoffice {

// The painted picture of an empty list: two rows and a green plus badge, 132 × 84.
class OrvikEmptyListPicture : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikEmptyListPicture(QWidget* parent = nullptr);
    QColor cardColor() const;    // `sunken` on a raised surface, else `surface`
    QColor avatarColor() const;  // the other of the two

  protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace orvik_ui::backoffice
