#pragma once
// The widgets of the data grid: a grid engine for wide areas, record cards for narrow ones, and
// the header bar shown over the empty view. The row-typed logic lives in `OrvikDataGrid<T>`.

#include <QWidget>

#include <vector>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace orvik_ui::table {
class OrvikGridEngine;
class OrvikRecordCard;
}  // namespace orvik_ui::table

namespace orvik_ui::data_grid {

// Keys: "dataGrid", "grid.cards" (the card list), "grid.empty" (the header and empty view),
// "grid.empty.header.scroll".
class OrvikDataGridView : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikDataGridView(QWidget* parent = nullptr);
    table::OrvikGridEngine* engine() const { return engine_; }
    bool showsCards() const { return cards_; }
    void refresh() { rebuild(); }

  protected:
    virtual void rebuild() = 0;
    void resizeEvent(QResizeEvent* e) override;

    void showTable(bool empty, QWidget* emptyView, const QStringList& labels, const std::vector<double>& widths,
                   const std::vector<bool>& numeric);
    void showCards(std::vector<table::OrvikRecordCard*> cards, QWidget* emptyView);

  private:
    void placeEmpty(QWidget* emptyView, QVBoxLayout* into);
    QStackedWidget* pages_;
    table::OrvikGridEngine* engine_;
    QWidget* emptyPage_;
    QScrollArea* headerScroll_;
    QWidget* header_;
    QVBoxLayout* emptyLayout_;
    QScrollArea* cardScroll_;
    QWidget* cardList_;
    QVBoxLayout* cardLayout_;
    bool cards_ = false;
    int lastWidth_ = -1;
};

}  // namespace orvik_ui::data_grid
