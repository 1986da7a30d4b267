#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace orvik_ui::controls {
class OrvikToggle;
}  // namespace orvik_ui::controls

namespace orvik_ui::backoffice {

struct OrvikSettingRowOptions {
  QString label;
  std::optional<QString> detail;  // empty counts as absent
  QWidget* trailing = nullptr;
  std::optional<char32_t> icon;
  bool showTag = false;
  std::optional<QString> tag;
  std::function<void()> onTap;
  bool divider = false;
};

// A settings line: icon, label with tag, detail, and a control at the right end.
class OrvikSettingRow : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikSettingRow(OrvikSettingRowOptions options, QWidget* parent = nullptr);
  bool hasDivider() const { return divider_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  bool divider_;
  std::function<void()> onTap_;
};

// A label and description with a toggle beside it.
class OrvikSwitchRow : public QWidget {
  Q_OBJECT
 public:
  OrvikSwitchRow(bool value, const QString& label, std::optional<QString> description = std::nullopt,
                 std::function<void(bool)> onChanged = {}, const QString& toggleKey = {}, QWidget* parent = nullptr);
  controls::OrvikToggle* toggle() const { return toggle_; }

 private:
  controls::OrvikToggle* toggle_;
};

// A whole card that is one switch; the owner passes the new value back.
class OrvikFilledSwitch : public QWidget {
  Q_OBJECT
 public:
  OrvikFilledSwitch(const QString& title, std::optional<QString> subtitle, bool value,
                    std::function<void(bool)> onChanged = {}, const QString& switchKey = {}, QWidget* parent = nullptr);
  void setValue(bool value);
  bool value() const { return value_; }
  double knobPosition() const { return position_; }
  double trackOpacity() const { return onChanged_ ? 1.0 : 0.4; }
  QColor fillColor() const;
  QWidget* tapTarget() const { return target_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  class Target;
  bool value_;
  double position_;
  std::function<void(bool)> onChanged_;
  QWidget* target_;
  QVariantAnimation* anim_;
};

// Two form fields side by side, or under each other below 560 wide.
class OrvikFormPair : public QWidget {
  Q_OBJECT
 public:
  OrvikFormPair(QWidget* first, QWidget* second, QWidget* parent = nullptr);
  bool isStacked() const { return width() < 560; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  QWidget* first_;
  QWidget* second_;
};

}  // namespace orvik_ui::backoffice
