#pragma once
// One card of the settings hub: header, fact rows and an also-here line.

#include "backoffice/state_dot.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::backoffice {

// One live fact of a settings group, shown as a tappable row of its tile.
struct OrvikHubRow {
    QString label;
    QString value;
    OrvikStateDot dot = OrvikStateDot::none;
    std::optional<QString> tag;
    std::function<void()> onTap;
    QString tapKey;
};

// The settings kit's hairline: ink at 8 % on a light set, white at 7 % on a dark one.
QColor orvikHubHair(const QWidget* context);

struct OrvikHubTileOptions {
    char32_t icon = 0;
    QString title;
    QString summary;
    std::vector<OrvikHubRow> rows;
    QString alsoLabel;
    QString alsoHere;
    std::function<void()> onOpen;
    QString openKey;
};

// One card of the settings hub: header, fact rows and an also-here line at the bottom.
class OrvikHubTile : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikHubTile(OrvikHubTileOptions options, QWidget* parent = nullptr);
    int hairlineCount() const;
    QWidget* alsoLine() const { return also_; }  // none when alsoHere is empty

  private:
    QWidget* also_ = nullptr;
};

}  // namespace orvik_ui::backoffice
