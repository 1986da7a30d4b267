#pragma once
// A pill-shaped toggle between a few ranges.

#include "backoffice/tap_surface.hpp"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

namespace orvik_ui::backoffice {

// One pill of the range toggle.
class OrvikRangeSegment : public OrvikTapSurface {
    Q_OBJECT
  public:
    OrvikRangeSegment(const QString& label, bool selected, std::function<void()> onTap, bool dense, bool expand,
                      QWidget* parent = nullptr);
    bool isSelected() const { return selected_; }
    // A new selection; the fill and label colours move to it over 120 ms.
    void setSelected(bool selected, std::function<void()> onTap);
    // The fill as drawn now: hover fades the sunken fill in and out over 120 ms, and a change
    // of selection blends it with the inverted fill.
    QColor fillColor() const;
    QColor labelColor() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void hoverChanged(bool hovered) override;

  private:
    QString label_;
    bool selected_;
    bool dense_, expand_;
    double hoverShown_ = 0;
    double selectedShown_;  // 1 drawn selected, 0 not; in between while it changes
    QVariantAnimation* anim_ = nullptr;
    QVariantAnimation* selectAnim_ = nullptr;
};

struct OrvikRangeToggleOptions {
    double height = 0;  // a larger height centres the track in a box that high
    bool expand = false;
    bool dense = false;
};

// A pill-shaped toggle between a few ranges, one selected.
class OrvikRangeToggle : public QWidget {
    Q_OBJECT
  public:
    OrvikRangeToggle(const QStringList& options, const QString& selected, std::function<void(const QString&)> onChanged,
                     OrvikRangeToggleOptions toggle = {}, QWidget* parent = nullptr);
    QWidget* track() const { return track_; }
    const std::vector<OrvikRangeSegment*>& segments() const { return segments_; }
    // Selects another option in place (none matching: no segment is selected).
    void setSelected(const QString& selected);

  private:
    QStringList options_;
    std::function<void(const QString&)> onChanged_;
    QWidget* track_;
    std::vector<OrvikRangeSegment*> segments_;
};

}  // namespace orvik_ui::backoffice
