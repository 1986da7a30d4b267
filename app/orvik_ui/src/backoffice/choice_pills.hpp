#pragma once
// The single-choice pill switcher and its sizes by height.

#include "orvik_ui/foundation/text_style.hpp"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace orvik_ui::backoffice {

// Sizes of the choice pills, picked by their outer height.
struct ChoicePillsSizing {
    double trackPadding;
    double labelPx;  // written against the 13-point base
    double pillPadding;
    double gap;
};
ChoicePillsSizing choicePillsSizing(double height);

// The untyped body of the choice pills: labels, the chosen index, taps by index.
class OrvikChoicePillsBase : public QWidget {
    Q_OBJECT
  public:
    OrvikChoicePillsBase(std::vector<QString> labels, std::optional<int> chosen, std::vector<QString> keys,
                         std::function<void(int)> onTapIndex, double height, QWidget* parent = nullptr);

    // The pill widget of each option, in display order.
    const std::vector<QWidget*>& pills() const { return pills_; }
    std::optional<int> chosenIndex() const { return chosen_; }
    bool isReadOnly() const { return !onTapIndex_; }
    ChoicePillsSizing sizing() const { return sizing_; }
    double outerHeight() const { return height_; }
    QColor trackColor() const;
    foundation::OrvikTextStyle labelStyle(bool selected) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    class Pill;
    friend class Pill;
    std::vector<QString> labels_;
    std::optional<int> chosen_;
    std::function<void(int)> onTapIndex_;
    double height_;
    ChoicePillsSizing sizing_;
    std::vector<QWidget*> pills_;
};

// A single-choice switcher: one pill per option in a capsule track, the chosen one filled.
// Taps report the tapped value (also the chosen one); the caller passes the new value back.
template <typename T>
struct ChoicePillsOptions {
    std::vector<std::pair<T, QString>> options;
    T value;
    std::function<void(const T&)> onChanged;  // absent: read-only
    std::function<QString(const T&)> keyOf;
    double height = 44;
};

template <typename T>
class OrvikChoicePills : public OrvikChoicePillsBase {
  public:
    explicit OrvikChoicePills(ChoicePillsOptions<T> o, QWidget* parent = nullptr)
        : OrvikChoicePillsBase(labelsOf(o.options), chosenOf(o.options, o.value), keysOf(o.options, o.keyOf),
                               tapOf(o.options, o.onChanged), o.height, parent) {}

  private:
    static std::vector<QString> labelsOf(const std::vector<std::pair<T, QString>>& options) {
        std::vector<QString> out;
        for (const auto& [value, label] : options) out.push_back(label);
        return out;
    }
    static std::optional<int> chosenOf(const std::vector<std::pair<T, QString>>& options, const T& value) {
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].first == value) return static_cast<int>(i);
        return std::nullopt;
    }
    static std::vector<QString> keysOf(const std::vector<std::pair<T, QString>>& options,
                                       const std::function<QString(const T&)>& keyOf) {
        std::vector<QString> out;
        for (const auto& option : options) out.push_back(keyOf ? keyOf(option.first) : QString());
        return out;
    }
    static std::function<void(int)> tapOf(const std::vector<std::pair<T, QString>>& options,
                                          std::function<void(const T&)> onChanged) {
        if (!onChanged) return {};
        std::vector<T> values;
        for (const auto& option : options) values.push_back(option.first);
        return [values = std::move(values), onChanged = std::move(onChanged)](int i) { onChanged(values[i]); };
    }
};

}  // namespace orvik_ui::backoffice
