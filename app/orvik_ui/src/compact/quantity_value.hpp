#pragma once
// Reading, writing and shaping quantities for the quantity stepper.

#include <QString>

#include <functional>
#include <optional>

namespace orvik_ui::compact {

// Reading, writing and shaping quantities for the quantity stepper.
struct OrvikQuantityText {
    static std::optional<double> parse(const QString& text, int decimals);
    static QString plainText(double value, int decimals);
    static QString grouped(double value, int decimals);
};

// The text and selection of an editable field.
struct OrvikEditingValue {
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;
    bool operator==(const OrvikEditingValue&) const = default;
};

// Shapes typing so the field only ever holds an optional minus, digits and one point with
// at most `decimals` digits after it.
class OrvikAmountFormatter {
  public:
    OrvikAmountFormatter(int decimals, bool allowNegative) : decimals_(decimals), allowNegative_(allowNegative) {}
    bool shaped(const QString& text) const;
    static std::optional<QChar> typedKey(const OrvikEditingValue& oldValue, const OrvikEditingValue& newValue);
    OrvikEditingValue formatEditUpdate(const OrvikEditingValue& oldValue, const OrvikEditingValue& newValue) const;

  private:
    int decimals_;
    bool allowNegative_;
};

// The stepper's quantity rules without the view: bounds, steps, typing and settling.
class OrvikQuantityModel {
  public:
    struct Options {
        std::function<void(double)> onChanged;
        std::function<void()> onCleared;
        double min = 0;
        std::optional<double> max;
        int decimals = 3;
        std::function<void()> onIncrement;
        std::function<void()> onDecrement;
        std::function<void()> onRemove;
        bool enabled = true;
        bool hasController = false;
    };

    OrvikQuantityModel(std::optional<double> value, Options options);

    std::optional<double> quantity() const { return quantity_; }
    const QString& text() const { return text_; }
    bool focused() const { return focused_; }

    bool editable() const;
    bool inside(double v) const;
    double clamp(double v) const;
    bool atRemove() const;
    // The buttons' actions; none when the button is disabled.
    std::function<void()> increment();
    std::function<void()> decrement();

    void stepBy(double d);
    void typed(const QString& text);    // a user edit
    void setText(const QString& text);  // any text change (user or program)
    void setFocused(bool focused);
    void setValue(std::optional<double> value);  // a new value from the owner

  private:
    void onText();
    void settle();
    void show(std::optional<double> v);
    QString plain(double v) const { return OrvikQuantityText::plainText(v, options_.decimals); }

    Options options_;
    std::optional<double> quantity_;
    QString text_;
    bool focused_ = false;
};

}  // namespace orvik_ui::compact
