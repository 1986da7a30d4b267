#pragma once
// Parses SVG path data into painter paths.

#include <QPainterPath>
#include <QString>

namespace orvik_ui::pictures {

// Parses SVG path data (M L H V C S Q T A Z, absolute and relative) into a path.
// Malformed data ends the path where it stops making sense.
QPainterPath parseSvgPath(const QString& data);

// The parsed path for a path-data text, parsed once per process.
const QPainterPath& cachedSvgPath(const QString& data);

}  // namespace orvik_ui::pictures
