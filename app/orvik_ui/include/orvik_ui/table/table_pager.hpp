#pragma once
// The bar under the wide table: which rows are shown, rows per page, and at most five page
// buttons around the current page between previous and next. It holds no state of its own:
// every tap comes back through `onPage` / `onPageSize`.
//
// Keys: "table.pager", "table.pager.caption", "table.pageSize" (the rows-per-page pill, whose
// menu entries are "table.pageSize." and the size), "table.page.previous", "table.page." and the
// page (from 0), "table.page.next".

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QHBoxLayout;
class QLabel;

namespace orvik_ui::table {

class OrvikTableChip;

// The pages that get a button: (first, last), both from 0.
std::pair<int, int> orvikPagerWindow(int page, int pageCount);

// The caption's spans: (text, bold). Numbers (and ranges such as 1–25) before the first " · "
// are bold; the rest from the separator on is one plain span.
std::vector<std::pair<QString, bool>> orvikPagerCaptionSpans(const QString& caption);

// One round pager button: 36 across, filled with ink when selected, faded and inert when off.
class OrvikPagerButton : public QWidget {
    Q_OBJECT
  public:
    OrvikPagerButton(const QString& key, QWidget* parent = nullptr);
    void setState(const QString& text, std::optional<char32_t> icon, const QString& label, bool selected, bool off,
                  std::function<void()> onTap);
    bool selected() const { return selected_; }
    bool off() const { return off_; }
    bool reacts() const { return static_cast<bool>(onTap_); }
    QSize sizeHint() const override { return QSize(36, 36); }

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QString text_;
    std::optional<char32_t> icon_;
    bool selected_ = false, off_ = false;
    std::function<void()> onTap_;
};

class OrvikTablePager : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikTablePager(QWidget* parent = nullptr);
    void setState(const QString& caption, const QString& rowsPerPage, int page, int pageCount, int pageSize,
                  const std::vector<int>& pageSizes);
    std::function<void(int page)> onPage;
    std::function<void(int size)> onPageSize;

  private:
    QLabel* caption_;
    QLabel* rowsPerPage_;
    OrvikTableChip* size_;
    QHBoxLayout* pages_;
    OrvikPagerButton* previous_;
    OrvikPagerButton* next_;
};

}  // namespace orvik_ui::table
