#pragma once
// A segmented control: a track of choices, one selected.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::motion {
class OrvikPressable;
}  // namespace orvik_ui::motion

namespace orvik_ui::compact {

// One choice of a segmented control, as shown.
struct OrvikSegmentFace {
    QString label;
    std::optional<char32_t> icon;
};

// The track and its segments; the value-typed control below maps taps to values.
class OrvikSegmentedControlBase : public QWidget {
    Q_OBJECT
  public:
    OrvikSegmentedControlBase(std::vector<OrvikSegmentFace> faces, std::vector<bool> selected,
                              std::function<void(int)> onTap, QWidget* parent = nullptr);
    QColor trackColor() const;
    int segmentCount() const { return static_cast<int>(segments_.size()); }
    // The tappable segment i (object name "segment.<i>").
    motion::OrvikPressable* segment(int i) const { return segments_.at(static_cast<size_t>(i)); }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::vector<motion::OrvikPressable*> segments_;
};

template <typename T>
struct OrvikSegment {
    T value;
    QString label;
    std::optional<char32_t> icon;
};

// Picks one value out of a few; keeps no state: the caller rebuilds it with the new value.
template <typename T>
class OrvikSegmentedControl : public OrvikSegmentedControlBase {
  public:
    OrvikSegmentedControl(std::vector<OrvikSegment<T>> segments, std::optional<T> selected,
                          std::function<void(const T&)> onChanged, QWidget* parent = nullptr)
        : OrvikSegmentedControlBase(
              facesOf(segments), selectedOf(segments, selected),
              [segments, onChanged](int i) {
                  if (onChanged) onChanged(segments[static_cast<size_t>(i)].value);
              },
              parent) {}

  private:
    static std::vector<OrvikSegmentFace> facesOf(const std::vector<OrvikSegment<T>>& s) {
        std::vector<OrvikSegmentFace> out;
        for (const auto& x : s) out.push_back({x.label, x.icon});
        return out;
    }
    static std::vector<bool> selectedOf(const std::vector<OrvikSegment<T>>& s, const std::optional<T>& v) {
        std::vector<bool> out;
        for (const auto& x : s) out.push_back(v.has_value() && x.value == *v);
        return out;
    }
};

}  // namespace orvik_ui::compact
