#pragma once
// The "needs attention" band of the dashboards: one tappable count per kind of open work.

#include <QWidget>

#include <functional>
#include <vector>

namespace orvik_ui::backoffice {

struct OrvikAttentionItem {
    QString label;
    int count = 0;
    std::function<void()> onTap;  // opens just those records
    bool urgent = false;          // a non-zero count in the alarm colour
};

enum class OrvikAttentionLayout { narrow, wrapped, wide };

// The room one count needs: label + 16 + 12 + count + 8 + 15 + 10.
double orvikAttentionItemNeed(double labelWidth, double countWidth);
// The heading column (176), the gap after it and the strip's padding, plus every item's
// need and the gaps between them.
double orvikAttentionWideNeed(const std::vector<double>& itemNeeds);
OrvikAttentionLayout orvikAttentionLayoutFor(double width, double wideNeed);
// Columns of the wrapped layout: 3, 2 or 1, whichever first holds the widest need.
int orvikAttentionColumns(double widestNeed, double width);

// Chooses its layout on every resize from its width and its measured counts.
class OrvikAttentionStrip : public QWidget {
    Q_OBJECT
  public:
    OrvikAttentionStrip(std::vector<OrvikAttentionItem> items, QString title, QString hint, QWidget* parent = nullptr);
    OrvikAttentionLayout layoutKind() const { return kind_; }
    int columns() const { return columns_; }
    double wideNeed() const;
    double widestNeed() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    std::vector<double> needs() const;
    void build(OrvikAttentionLayout kind, int columns);
    std::vector<OrvikAttentionItem> items_;
    QString title_, hint_;
    OrvikAttentionLayout kind_ = OrvikAttentionLayout::narrow;
    int columns_ = 0;
    QWidget* content_ = nullptr;
    bool built_ = false;
};

}  // namespace orvik_ui::backoffice
