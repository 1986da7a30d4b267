#pragma once
// A list of steps of the calm screens, each with a state mark.

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QTimer;

namespace orvik_ui::calm {

enum class OrvikCalmCheck { done, working, waiting, failed };
QString toString(OrvikCalmCheck check);  // "OrvikCalmCheck.done"
QString nameOf(OrvikCalmCheck check);    // "done"

// A list of steps, each with a state mark.
class OrvikCalmChecklist : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikCalmChecklist(std::vector<std::pair<QString, OrvikCalmCheck>> items, QWidget* parent = nullptr);
    const std::vector<std::pair<QString, OrvikCalmCheck>>& items() const { return items_; }

  private:
    std::vector<std::pair<QString, OrvikCalmCheck>> items_;
};

// The 26 × 26 mark of one checklist step; the working ring spins unless motion is reduced.
class OrvikCalmCheckMark : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikCalmCheckMark(OrvikCalmCheck check, QWidget* parent = nullptr);
    OrvikCalmCheck check() const { return check_; }
    bool spinning() const;
    // Share of the ring drawn: 0.7 when still; the spinner's arc otherwise.
    double ringSweep() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

  private:
    OrvikCalmCheck check_;
    QTimer* spin_;
    double angle_ = 0;
};

}  // namespace orvik_ui::calm
