#pragma once
// Small layout pieces the sign-in screens share.

#include <QString>

class QLabel;
class QWidget;

namespace orvik_app::auth {

// A centred, wrapping text line with its stable key.
QLabel* authScreenText(const QString& text, const char* key);

// The pad keeps its own width; this centres it in the column.
QWidget* authScreenCentred(QWidget* child);

}  // namespace orvik_app::auth
