#pragma once
// The picture, title and message of an empty compact list.

#include "orvik_ui/pictures/illustration.hpp"

#include <QString>
#include <QWidget>

namespace orvik_ui::compact {

// The centred picture, title and message where a compact list is empty. The message may
// carry simple rich text (emphasis, links).
class IllustratedEmptyState : public QWidget {
    Q_OBJECT
  public:
    IllustratedEmptyState(pictures::OrvikIllustration illustration, const QString& title, const QString& message,
                          double illustrationSize = 150, QWidget* parent = nullptr);
};

}  // namespace orvik_ui::compact
