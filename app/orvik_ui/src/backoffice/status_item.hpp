#pragma once
// One entry of the desktop status bar, and a bottom-navigation destination.

#include "orvik_ui/backoffice/app_module.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::backoffice {

// The label a status item shows in `width`: the whole label when it fits, else the most
// leading words (trailing blanks and punctuation dropped) followed by "…" that fit, else
// the whole label for the text to cut.
QString orvikStatusLabelFit(const QString& label, double width, const std::function<double(const QString&)>& measure);

struct OrvikStatusItemOptions {
    QString label;
    std::optional<QColor> dotColor;
    std::optional<char32_t> icon;
    double iconSize = 14;
    std::function<void()> onTap;
    std::optional<QString> disabledReason;
    std::optional<QString> tooltip;
};

// One entry of the desktop status bar: a dot or icon and a short label.
class OrvikStatusItem : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikStatusItem(OrvikStatusItemOptions options, QWidget* parent = nullptr);
    bool isMuted() const;
    bool isBare() const;  // neither tap nor reason: no tap target, no button role
    QString shownLabel() const;
    QString tooltipText() const;  // empty: none
    QColor labelColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

  private:
    double leadWidth() const;
    OrvikStatusItemOptions options_;
};

// One destination of the phone bottom navigation (drawn by the navigation itself).
struct OrvikBottomNavItem {
    QString id;
    QString label;
    char32_t icon = 0;
    OrvikModuleSignal signal = OrvikModuleSignal::none;
    bool prominent = false;
    QString key() const { return QStringLiteral("nav.") + id; }
    // An item for an app module: its id, label, icon and signal; never prominent.
    static OrvikBottomNavItem module(const OrvikModule& m) { return {m.id, m.label, m.icon, m.signal, false}; }
};

}  // namespace orvik_ui::backoffice
