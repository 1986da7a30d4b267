#pragma once
// The one height and look every field of the form kit shares, so fields line up in a row.

#include <QColor>

class QWidget;

namespace orvik_ui::form {

enum class OrvikFieldSize { small, large };

// 48 on compact windows; otherwise 36 small and 40 large.
double orvikFieldHeight(const QWidget* context, OrvikFieldSize size = OrvikFieldSize::small);

// The field box look: one step above what it sits on, no border, no shadow.
struct OrvikFieldStyle {
    QColor fill;
    double height = 36;
    double radius = 10;
};
OrvikFieldStyle orvikFieldStyle(const QWidget* context, OrvikFieldSize size = OrvikFieldSize::small);

}  // namespace orvik_ui::form
