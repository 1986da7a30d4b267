#include "shell/page_stats_visible.hpp"

namespace orvik_ui::shell {

OrvikPageStatsVisible& OrvikPageStatsVisible::provider() {
    static OrvikPageStatsVisible instance;
    return instance;
}

void OrvikPageStatsVisible::set(bool visible) {
    if (visible == value_) return;
    value_ = visible;
    emit changed(visible);
}

}  // namespace orvik_ui::shell
