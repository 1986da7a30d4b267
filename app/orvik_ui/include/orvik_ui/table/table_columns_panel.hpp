#pragma once
// The columns chooser: which columns show, and in which order. Every action reports at once; the
// table applies it and hands the chooser its new content.

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace orvik_ui::table {

// One named column of the chooser.
struct OrvikColumnChoice {
    QString id;
    QString label;
    bool locked = false;  // cannot be hidden or dragged
};

struct OrvikTableColumnsChooserState {
    QString title, shownCaption, hiddenCaption, resetText;
    std::vector<OrvikColumnChoice> shown;   // in shown order
    std::vector<OrvikColumnChoice> hidden;  // in the screen's order
    double rowHeight = 28;
    // `from` and `to` are positions in `shown`; `to` is where the entry ends up.
    std::function<void(int from, int to)> onReorder;
    std::function<void(const QString& id)> onHide;
    std::function<void(const QString& id)> onShow;
    std::function<void()> onReset;
};

class OrvikColumnsChooserRow;

// Keys: "table.columns.chooser", "table.columns.reset", "table.columns.shownCaption",
// "table.columns.hiddenCaption", "table.columns.row.<id>" (holding "table.columns.handle.<id>"
// or "table.columns.lock.<id>", and the switch "table.columns.toggle.<id>"),
// "table.columns.show.<id>". A row is dragged by its handle; with the handle focused, Alt+Up and
// Alt+Down move it one place.
class OrvikTableColumnsChooser : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikTableColumnsChooser(OrvikTableColumnsChooserState state, QWidget* parent = nullptr);
    void setState(OrvikTableColumnsChooserState state);
    const OrvikTableColumnsChooserState& state() const { return state_; }

  private:
    friend class OrvikColumnsChooserRow;
    void rebuild();
    // Drag feedback: the row follows the pointer; on release the entry moves to where it lies.
    void dragMoved(OrvikColumnsChooserRow* row, int globalY);
    void dragEnded(OrvikColumnsChooserRow* row, int globalY);
    int dropIndex(int globalY) const;
    void moveBy(int index, int by);

    OrvikTableColumnsChooserState state_;
    QLabel* title_;
    QLabel* shownCaption_;
    QLabel* hiddenCaption_;
    QWidget* rows_;
    QVBoxLayout* rowsLayout_;
    QWidget* chips_;
    QWidget* dropLine_;
    int refocus_ = -1;  // the row whose handle takes the focus after a keyboard move
};

// A chooser switch: always on (knob right), 32 by 19 or 1.3 times that when large; without a tap
// it is drawn at 40 % and reported disabled.
class OrvikChooserSwitch : public QWidget {
    Q_OBJECT
  public:
    OrvikChooserSwitch(const QString& label, std::function<void()> onTap, bool large, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    std::function<void()> onTap_;
    bool large_;
};

// Shows the chooser: in a pop-over under `anchor`, end-aligned, 276 wide, or (not `popover`) in a
// closable modal titled `title` whose close button reads `done`. `closed` hears the end.
void showOrvikTableColumnsChooser(QWidget* anchor, OrvikTableColumnsChooser* chooser, bool popover,
                                  const QString& title, const QString& done, std::function<void()> closed);

}  // namespace orvik_ui::table
