#pragma once
// Whether statistics strips above lists show at all, decided once at the app root.

#include "orvik_ui/foundation/scopes.hpp"

namespace orvik_ui::table {

// Tells the views below only when the flag really changes.
class OrvikPageStatsScope : public foundation::OrvikScope {
    Q_OBJECT
  public:
    OrvikPageStatsScope(bool visible, QWidget* child, QWidget* parent = nullptr);
    void setStatsVisible(bool visible) { setValue(visible); }
    // The nearest scope's flag; true with no scope above.
    static bool visibleOf(const QWidget* widget);
};

// Holds one statistics strip and shows it only while the scope allows; else takes no room.
class OrvikPageStats : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikPageStats(QWidget* strip, QWidget* parent = nullptr);
    QWidget* strip() const { return strip_; }

  protected:
    bool event(QEvent* e) override;

  private:
    void follow();
    QWidget* strip_;
};

}  // namespace orvik_ui::table
