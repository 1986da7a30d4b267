#pragma once
// The easing curves of the kit's animations.

namespace orvik_ui::motion {

double easeOutCubic(double t);
double easeInCubic(double t);
// A cubic Bézier easing through (0,0), (x1,y1), (x2,y2), (1,1), solved for x = t; y may
// overshoot 1 when a control point lies above it.
double cubicBezierEase(double x1, double y1, double x2, double y2, double t);

}  // namespace orvik_ui::motion
