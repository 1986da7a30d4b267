#pragma once
// Test support: gallery pages and PNG snapshots of component families.

#include <QString>
#include <QWidget>

#include <functional>

// Test support: a page on the canvas colour, and PNG snapshots of a component family in
// light and dark under the build's artifacts folder.
class GalleryPage : public QWidget {
  public:
    explicit GalleryPage(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent*) override;
};

struct GalleryShot {
    QString path;
    QImage image;
};

// Builds the family twice (light, then dark), renders each at `width` and writes
// <family>-light.png and <family>-dark.png (suffix added for a language).
std::pair<GalleryShot, GalleryShot> shootFamily(const QString& family, const std::function<QWidget*()>& build,
                                                int width, const QString& locale = QStringLiteral("en"));

// Renders a widget offscreen after laying it out at the given width.
QImage renderWidget(QWidget* w, int width);

// Both images exist, are not blank and differ from each other.
void expectDistinctShots(const std::pair<GalleryShot, GalleryShot>& shots);

// Shows a widget offscreen at a width and a height (its size hint's height when none is
// given) and lets pending layout run.
void showWidgetAt(QWidget* w, int width, int height = 0);
