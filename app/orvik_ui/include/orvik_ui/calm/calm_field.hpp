#pragma once
// The calm screens' text field and the text controller it shares with its screen.

#include <QColor>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::motion {
class OrvikAnimationController;
class OrvikShake;
class OrvikShakeController;
}  // namespace orvik_ui::motion

namespace orvik_ui::calm {

// The edited text of a field, shared between a screen and the field that shows it.
class OrvikTextController : public QObject {
    Q_OBJECT
  public:
    explicit OrvikTextController(const QString& text = {}, QObject* parent = nullptr) : QObject(parent), text_(text) {}
    const QString& text() const { return text_; }
    void setText(const QString& text) {
        if (text == text_) return;
        text_ = text;
        emit changed();
    }

  signals:
    void changed();

  private:
    QString text_;
};

enum class OrvikCapitalization { none, words, characters };

struct OrvikCalmFieldOptions {
    QString label;
    OrvikTextController* controller = nullptr;  // none: the read-only display form
    std::optional<char32_t> icon;
    std::optional<QString> prefix;  // a leading chip such as "+255"; wins over icon
    QWidget* trailing = nullptr;    // wins over the reveal button and trailingIcon
    std::optional<char32_t> trailingIcon;
    std::optional<QString> help;
    std::optional<QString> error;
    bool password = false;
    bool enabled = true;
    bool autofocus = false;
    bool readOnly = false;
    OrvikCapitalization textCapitalization = OrvikCapitalization::none;
    std::function<void(const QString&)> onChanged;
    std::function<void(const QString&)> onSubmitted;
    std::optional<QString> valueText;
    std::function<void()> onTap;
    QString fieldKey;
    motion::OrvikShakeController* shakeController = nullptr;
};

// The tall text field of the calm screens: a floating label, optional leading chip or
// icon, trailing part, and a help or error line; a new error shakes it.
class OrvikCalmField : public QWidget {
    Q_OBJECT
  public:
    static constexpr unsigned kErrorRed = 0xFFD9534F;

    explicit OrvikCalmField(OrvikCalmFieldOptions options, QWidget* parent = nullptr);
    ~OrvikCalmField() override;

    // Rebuilds with new parameters; a new non-empty error shakes once after this frame.
    void setOptions(OrvikCalmFieldOptions options);
    void setError(const std::optional<QString>& error);
    const OrvikCalmFieldOptions& options() const { return options_; }

    bool hasError() const;
    bool isEditable() const { return options_.controller != nullptr; }
    bool isFocusedField() const;
    bool isFloated() const;
    bool isRevealed() const { return revealed_; }
    // 0 resting, 1 floated; between while the label moves.
    double labelProgress() const;
    QColor borderColor() const;  // transparent when none shows
    bool hasGlow() const;
    QString message() const;
    double stackHeight() const;
    QLineEdit* editor() const { return editor_; }
    QWidget* box() const;
    motion::OrvikShakeController* shakeController() const;

    static double stackHeightFor(double textScale);

  protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class Box;
    friend class Box;
    void build();
    void changed();
    void syncFromController();

    OrvikCalmFieldOptions options_;
    bool revealed_ = false;
    motion::OrvikShakeController* ownShake_ = nullptr;
    motion::OrvikAnimationController* floatAnim_ = nullptr;
    motion::OrvikAnimationController* borderAnim_ = nullptr;
    QColor borderFrom_, borderTo_;
    Box* box_ = nullptr;
    motion::OrvikShake* shake_ = nullptr;
    QLineEdit* editor_ = nullptr;
    QWidget* leading_ = nullptr;
    QWidget* trailing_ = nullptr;
    QWidget* messageRow_ = nullptr;
    QWidget* ownTrailing_ = nullptr;
    bool lastFloated_ = false;
    QMetaObject::Connection controllerConnection_;
};

}  // namespace orvik_ui::calm
