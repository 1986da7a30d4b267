#include "window_frame/caption_registry.hpp"

#include "window_frame/caption_area.hpp"

#include <algorithm>

namespace orvik_ui::window_frame {

void OrvikCaptionRegistry::add(OrvikWindowCaptionArea* area) {
    areas_.push_back(area);
    emit changed();
}

void OrvikCaptionRegistry::remove(OrvikWindowCaptionArea* area) {
    const auto it = std::find(areas_.begin(), areas_.end(), area);
    if (it == areas_.end()) return;
    areas_.erase(it);
    emit changed();
}

double OrvikCaptionRegistry::barHeight() const { return areas_.empty() ? -1 : areas_.back()->captionHeight(); }

}  // namespace orvik_ui::window_frame
