#pragma once
// What a back-office list shows when it has nothing to show.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::backoffice {

struct OrvikStateMessageOptions {
    QString title;
    QString message;
    std::optional<char32_t> icon;  // shown in a tile when there is no picture
    bool picture = false;          // the empty-list picture, in place of the icon
    std::vector<QWidget*> actions;
    std::optional<QString> footnote;
    std::function<void()> onFootnote;
};

// What a back-office list shows when it has nothing to show.
class OrvikStateMessage : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikStateMessage(OrvikStateMessageOptions options, QWidget* parent = nullptr);
    QWidget* figure() const { return figure_; }  // picture, tile or none
    QWidget* footnote() const { return footnote_; }

  private:
    QWidget* figure_ = nullptr;
    QWidget* footnote_ = nullptr;
};

}  // namespace orvik_ui::backoffice
