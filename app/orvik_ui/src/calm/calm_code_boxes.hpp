#pragma once
// Boxes showing a short code being typed.

#include <QColor>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <vector>

namespace orvik_ui::calm {

// Box width and height of the code boxes at an available width.
QSizeF orvikCalmCodeBoxSize(double width);

// Six boxes showing a short code being typed, over the screen's own invisible field.
class OrvikCalmCodeBoxes : public QWidget {
    Q_OBJECT
  public:
    OrvikCalmCodeBoxes(const QString& code, QWidget* field, bool accepted = false, bool error = false,
                       QWidget* parent = nullptr);
    void setCode(const QString& code);
    void setState(bool accepted, bool error);
    // The character box i shows (empty for none), and which box holds the caret (-1: none).
    QString characterAt(int i) const;
    int caretIndex() const;
    QColor boxFill() const;
    QColor boxBorder(int i) const;
    QSizeF boxSize() const { return orvikCalmCodeBoxSize(width()); }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    QRectF boxRect(int i) const;
    QString code_;
    QWidget* field_;
    bool accepted_, error_;
    std::vector<QWidget*> keys_;
};

}  // namespace orvik_ui::calm
