#pragma once
// A card for one record: the phone form of table rows and of the data grid.

#include "orvik_ui/table/card_roles.hpp"

#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class QPainter;

namespace orvik_ui::table {

// Paints a card face into a rectangle; shared by the card widget and the phone list's delegate.
struct OrvikRecordCardPaint {
    static constexpr int kPadding = 14;
    static int heightFor(const OrvikCardFace& face, bool selecting);
    static void paint(QPainter* p, const QWidget* context, const QRect& rect, const OrvikCardFace& face, bool checked,
                      bool selecting, bool hasActions, bool hovered);
    static QRect actionsRect(const QRect& rect);
    static QRect checkRect(const QRect& rect);
};

// One card as a widget: for short lists. Keys "card.actions" (when an actions action is given)
// and "card.check" (while selecting) are real child buttons.
class OrvikRecordCard : public QWidget {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> onTap, onLongPress, onActions;
    };
    OrvikRecordCard(const QString& key, OrvikCardFace face, Actions actions, bool checked = false,
                    bool selecting = false, QWidget* parent = nullptr);
    const OrvikCardFace& face() const { return face_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    OrvikCardFace face_;
    Actions actions_;
    bool checked_, selecting_;
};

}  // namespace orvik_ui::table
