#pragma once
// The line grid of the document editors: header, lines and their sideways scrolling.

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QShortcut;

namespace orvik_ui::backoffice {

class OrvikSidewaysBelow;

// 16 and each column, 242 for tile and title, and the unit column with its gap.
double orvikEditorLinesMinWidth(std::array<double, 4> columns = {132, 110, 120, 36},
                                std::optional<double> unitWidth = std::nullopt);

struct OrvikEditorLineHeaderTexts {
    QString product, quantity, price, total, unit;
    std::array<double, 4> columns{116, 142, 108, 30};  // quantity, price, total, trailing
    double unitWidth = 146;
};

// The caption row over the lines, 22 high.
class OrvikEditorLineHeader : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikEditorLineHeader(OrvikEditorLineHeaderTexts texts, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(864, 22); }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikEditorLineHeaderTexts texts_;
};

struct OrvikEditorLineOptions {
    QString key;
    QWidget* unitControl = nullptr;  // none: no unit column
    std::optional<QString> unitNote;
    std::array<double, 4> columns{116, 142, 108, 30};
    double unitWidth = 146;
    double minHeight = 60;
    bool active = false;
    std::optional<QColor> subtitleColor;
    QWidget* priceControl = nullptr;
    QString title;
    QString subtitle;
    QString monogram;
    QWidget* quantityControl = nullptr;
    QString price;
    QString total;
    std::function<void()> onRemove;
    std::function<void()> onTap;
    std::function<void()> onMoveUp;
    std::function<void()> onMoveDown;
};

// One line, laid out as a row on wide windows and stacked on compact ones. A movable line
// answers Alt+Up and Alt+Down while the focus is inside it and shows move buttons over its
// tile while hovered or focused.
class OrvikEditorLine : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikEditorLine(OrvikEditorLineOptions options, QWidget* parent = nullptr);
    bool canMove() const { return options_.onMoveUp || options_.onMoveDown; }
    bool hovered() const { return hovered_; }
    bool focusedInside() const { return focused_; }
    bool compactForm() const;
    // The move pair over the tile is showing.
    bool movePairShown() const;
    QWidget* trailingButton() const { return trailing_; }
    void setHairline(bool hairline);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void place();
    void refreshMovePair();
    void openActions();
    OrvikEditorLineOptions options_;
    QWidget* tile_;
    QWidget* titleText_;
    QWidget* subtitleText_;
    QWidget* priceCell_;
    QWidget* totalText_;
    QWidget* unitNoteText_ = nullptr;
    QWidget* trailing_ = nullptr;
    QWidget* moveUp_ = nullptr;
    QWidget* moveDown_ = nullptr;
    bool hovered_ = false;
    bool focused_ = false;
    bool hairline_ = false;
};

// The header and the lines; sideways scrolling below 864 on wide windows; lines alone on
// compact ones.
class OrvikEditorLines : public QWidget {
    Q_OBJECT
  public:
    OrvikEditorLines(std::vector<OrvikEditorLine*> lines, OrvikEditorLineHeader* header, QWidget* parent = nullptr);
    OrvikSidewaysBelow* sideways() const { return sideways_; }
    OrvikEditorLineHeader* header() const { return header_; }

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    std::vector<OrvikEditorLine*> lines_;
    OrvikEditorLineHeader* header_;
    QWidget* column_;
    OrvikSidewaysBelow* sideways_;
};

}  // namespace orvik_ui::backoffice
