#pragma once
// Makes a scroll area show its caller's fill instead of the window colour.

class QScrollArea;

namespace orvik_ui::foundation {

// Scroll areas paint the window colour by default; the kit's sit on the caller's own fill.
void clearScrollBackground(QScrollArea* area);

}  // namespace orvik_ui::foundation
