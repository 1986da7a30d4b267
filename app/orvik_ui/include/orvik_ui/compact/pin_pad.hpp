#pragma once
// The PIN pad of the sign-in screens and the screen's handle on it.

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::motion {
class OrvikShake;
class OrvikShakeController;
}  // namespace orvik_ui::motion

namespace orvik_ui::compact {

class CompactNumpad;
class OrvikLineText;
class OrvikPinPad;

// The screen's handle on a PIN pad; calls do nothing while no pad is attached.
class OrvikPinPadController {
  public:
    void clear();
    void reject(std::optional<QString> message = std::nullopt);
    void submit();
    OrvikPinPad* attached() const { return pad_; }

  private:
    friend class OrvikPinPad;
    QPointer<OrvikPinPad> pad_;
};

struct OrvikPinPadOptions {
    std::function<void(const QString&)> onComplete;
    OrvikPinPadController* controller = nullptr;
    bool choose = false;
    std::optional<QString> title;
    std::optional<QString> subtitle;
    bool enabled = true;
    bool autofocus = true;
    QString fieldKey;
    std::optional<QColor> tint;
    bool large = false;
    bool calm = false;
    std::optional<bool> dense;
    // The screen height the calm sizes are chosen by; none reads the screen.
    std::optional<double> screenHeight;
};

// Key and line sizes of a pad.
struct OrvikPinPadSizes {
    bool dense = false, tiny = false;
    double keyHeight = 60, keyGap = 8, rowGap = 8, keyRadius = 18;
    double maxWidth = 360, messageHeight = 46;
    double digitSize = 22, backspaceSize = 24;

    static OrvikPinPadSizes of(bool calm, bool large, std::optional<bool> dense, double screenHeight, double textScale);
};

// Takes a four-digit PIN: dots, a message line, a numpad and a hidden keyboard field.
class OrvikPinPad : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLength = 4;
    explicit OrvikPinPad(OrvikPinPadOptions options, QWidget* parent = nullptr);
    ~OrvikPinPad() override;

    void setController(OrvikPinPadController* controller);
    void setPadEnabled(bool enabled);

    // What the pad shows.
    QString digits() const;
    std::optional<QString> heading() const;
    std::optional<QString> subtitleText() const;
    std::optional<QString> error() const { return error_; }
    bool confirming() const { return options_.choose && firstPin_.has_value(); }
    QString dotsLabel() const;
    const OrvikPinPadSizes& sizes() const { return sizes_; }
    QLineEdit* field() const { return field_; }
    CompactNumpad* numpad() const { return numpad_; }
    motion::OrvikShake* shake() const { return shake_; }
    // Dot i as painted: filled, in the error colour.
    bool dotFilled(int i) const;

    void typeDigit(const QString& digit);  // a numpad digit
    void backspace();

    QSize sizeHint() const override;

  private:
    friend class OrvikPinPadController;
    class Dot;
    void changed(const QString& text);
    void write(const QString& text);
    void complete(const QString& pin);
    void submit();
    void reject(std::optional<QString> message);
    void reset();
    void refresh();

    OrvikPinPadOptions options_;
    OrvikPinPadSizes sizes_;
    std::optional<QString> firstPin_;
    std::optional<QString> error_;
    motion::OrvikShakeController* shakeController_;
    QLineEdit* field_;
    OrvikLineText* title_;
    QWidget* titleGap_;
    QWidget* dotsNode_;
    std::vector<Dot*> dots_;
    std::vector<QWidget*> pops_;
    motion::OrvikShake* shake_;
    kit::KitText* message_;
    CompactNumpad* numpad_;
};

// The initials tile, name and role beside a PIN pad.
class OrvikPinPerson : public QWidget {
    Q_OBJECT
  public:
    OrvikPinPerson(const QString& name, const QString& role, QWidget* parent = nullptr);
    QString initials() const { return initials_; }

  private:
    QString initials_;
};

}  // namespace orvik_ui::compact
