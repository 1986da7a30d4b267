#pragma once
// The choice card of the calm screens and the row that arranges them.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace orvik_ui::motion {
class OrvikAnimationController;
class OrvikPressable;
}  // namespace orvik_ui::motion

namespace orvik_ui::calm {

// The picture of a choice card.
struct OrvikCalmGlyph {
    char32_t icon = 0;
    double size = 64;
    std::optional<char32_t> overlay;
    bool rotated = false;
};
struct OrvikCalmSymbol {
    QString text;
};
struct OrvikCalmMonogram {
    QString letters;
};
struct OrvikCalmIllustration {
    QString image;  // a file or resource path
    double size = 96;
};
using OrvikCalmVisual = std::variant<OrvikCalmGlyph, OrvikCalmSymbol, OrvikCalmMonogram, OrvikCalmIllustration>;

// The side of the square (or box height) a visual takes, in its compact or full form.
QSizeF orvikCalmVisualSize(const OrvikCalmVisual& visual, bool compact);

struct OrvikCalmChoiceCardOptions {
    QString title;
    std::optional<QString> description;
    std::optional<OrvikCalmVisual> visual;
    QStringList points;
    std::optional<QString> tag;
    QWidget* footer = nullptr;
    bool selected = false;
    std::function<void()> onTap;
    bool outlined = false;
    std::optional<bool> compact;  // none: the width class decides
};

// One option of a calm choice: a tall centred card on wide windows, a flat row on compact ones.
class OrvikCalmChoiceCard : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikCalmChoiceCard(OrvikCalmChoiceCardOptions options, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isCompactForm() const;
    bool pointsShown() const;
    Qt::Alignment textAlignment() const;
    double cornerRadius() const { return isCompactForm() ? 22 : 28; }
    QColor fillColor() const;
    QColor borderColor() const;
    double borderWidth() const;
    double checkOpacity() const;
    motion::OrvikPressable* pressable() const { return press_; }
    const OrvikCalmChoiceCardOptions& options() const { return options_; }
    void activate();

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    class Face;
    class Check;
    void build();
    OrvikCalmChoiceCardOptions options_;
    motion::OrvikPressable* press_ = nullptr;
    Face* face_ = nullptr;
    Check* check_ = nullptr;
    motion::OrvikAnimationController* checkRun_ = nullptr;
    bool builtCompact_ = false;
};

// How a card row places n cards at a width.
struct OrvikCalmCardRowPlan {
    enum class Mode { column, row, wrap } mode = Mode::column;
    double cardWidth = 0;  // 0 in the column: each card takes the full width
    int perLine = 1;
};
OrvikCalmCardRowPlan orvikCalmCardRowPlan(int n, double width, bool compact, double maxCardWidth, double minCardWidth,
                                          double spacing);

// Choice cards side by side (a column on compact windows); arrow keys move the choice.
class OrvikCalmCardRow : public QWidget {
    Q_OBJECT
  public:
    OrvikCalmCardRow(std::vector<QWidget*> cards, double maxCardWidth = 300, double minCardWidth = 170,
                     double spacing = 20, QWidget* parent = nullptr);
    OrvikCalmCardRowPlan plan(double width) const;
    const std::vector<QWidget*>& cards() const { return cards_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

  private:
    // Card rectangles at a width, and the total height.
    std::vector<QRectF> place(double width, double* height) const;
    std::vector<QWidget*> cards_;
    double max_, min_, spacing_;
};

}  // namespace orvik_ui::calm
