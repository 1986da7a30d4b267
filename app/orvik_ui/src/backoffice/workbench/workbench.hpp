#pragma once
// The layout of editor and record pages: a main card and a side column, or one column.

#include <QMargins>
#include <QWidget>

#include <vector>

namespace orvik_ui::backoffice {

struct OrvikWorkbenchOptions {
    QWidget* main = nullptr;
    std::vector<QWidget*> side;   // panels of the side column
    QWidget* footer = nullptr;    // a pinned action or stacked actions
    QWidget* header = nullptr;    // usually the page header
    QWidget* phoneBar = nullptr;  // the phone record bar, shown on phones
    double sideWidth = 360;
    QMargins mainPadding{24, 20, 24, 20};
    QMargins padding{20, 12, 20, 20};
    double bottomInset = 0;  // the window's bottom system inset
};

// From 980 wide: header, then the main card beside a side column with the footer under it.
// Narrower: one scrolling column with the footer pinned under a fade; on phones (below 600)
// the phone bar on top and headers inside without a second back button.
class OrvikWorkbench : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikWorkbench(OrvikWorkbenchOptions options, QWidget* parent = nullptr);
    bool isWide() const { return mode_ == Mode::wide; }
    bool isPhone() const { return mode_ == Mode::phone; }
    QWidget* mainCard() const { return card_; }
    static constexpr double kWideFrom = 980;

  protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

  private:
    enum class Mode { none, wide, narrow, phone };
    void build(Mode mode);
    OrvikWorkbenchOptions options_;
    Mode mode_ = Mode::none;
    QWidget* holder_;
    QWidget* card_;
    QWidget* content_ = nullptr;
};

}  // namespace orvik_ui::backoffice
