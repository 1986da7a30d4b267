#pragma once
// A settings line: icon, label with tag, detail and a control at the end.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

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

}  // namespace orvik_ui::backoffice
