#pragma once
// A rounded notice of the calm screens, and the family's fixed red.

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace orvik_ui::calm {

enum class OrvikCalmNoteTone { info, wait, error };
QString toString(OrvikCalmNoteTone tone);  // "OrvikCalmNoteTone.info"

// The fixed red of the calm family, in both themes.
QColor orvikCalmErrorRed();

// A rounded notice: information, waiting or error.
class OrvikCalmNote : public QWidget {
    Q_OBJECT
  public:
    OrvikCalmNote(const QString& text, OrvikCalmNoteTone tone = OrvikCalmNoteTone::info,
                  std::optional<char32_t> icon = std::nullopt, QWidget* parent = nullptr);
    QColor fillColor() const;
    QColor textColor() const;
    QColor iconColor() const;
    char32_t glyph() const;
    double iconSize() const { return tone_ == OrvikCalmNoteTone::error ? 22 : 17; }
    QMargins padding() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QRectF textRect(double width) const;
    QString text_;
    OrvikCalmNoteTone tone_;
    std::optional<char32_t> icon_;
};

}  // namespace orvik_ui::calm
