#pragma once
// Whether pages show their statistics strips: a plain setting until page access provides it.

#include <QObject>

namespace orvik_ui::shell {

// One process-wide value; listeners hear of effective changes only.
class OrvikPageStatsVisible : public QObject {
    Q_OBJECT
  public:
    static OrvikPageStatsVisible& provider();
    bool value() const { return value_; }
    void set(bool visible);

  signals:
    void changed(bool visible);

  private:
    bool value_ = false;
};

// The current value of the page statistics setting.
inline bool pageStatsVisibleProvider() { return OrvikPageStatsVisible::provider().value(); }

}  // namespace orvik_ui::shell
