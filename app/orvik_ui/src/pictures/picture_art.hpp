#pragma once
// The drawn art of product pictures: templates, layers and initials.

#include "orvik_ui/foundation/text_style.hpp"
#include "pictures/product_pictures.hpp"

#include <QColor>
#include <QWidget>

#include <vector>

namespace orvik_ui::pictures {

enum class PictureLayerRole { shadow, top, left, right, tape };
QString toString(PictureLayerRole role);

struct PictureLayer {
    PictureLayerRole role;
    QString path;  // SVG path data in a 96 × 96 square
};

struct PictureInitials {
    double x, baseline, fontSize, skew, pivotX, pivotY;
};

struct ProductPictureTemplate {
    QString id;
    std::vector<PictureLayer> layers;
    PictureInitials initials;
};

const std::vector<ProductPictureTemplate>& productPictureTemplates();
const ProductPictureTemplate& plainBoxTemplate();
const ProductPictureTemplate& coveredPlateTemplate();

// Colour and opacity of a template layer by role and theme (opacity 0: not painted).
QColor templateLayerColor(PictureLayerRole role, const QColor& ink, const QColor& shadowInk, bool dark);
double templateLayerOpacity(PictureLayerRole role, bool dark);

// The centred square a picture is drawn into.
QRectF pictureSquare(const QRectF& area);

// A catalogue picture on its tint, dimmed to 90 % in the dark theme.
class BuiltInPictureArt : public QWidget {
    Q_OBJECT
  public:
    explicit BuiltInPictureArt(const ProductPicture* picture, QWidget* parent = nullptr);
    const ProductPicture* picture() const { return picture_; }
    bool assetLoaded() const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void refreshDimKey();
    const ProductPicture* picture_;
    QWidget* layer_;
};

// The plain box or covered plate in a category's colours, optionally with initials.
class DefaultPictureArt : public QWidget {
    Q_OBJECT
  public:
    DefaultPictureArt(const ProductPictureTemplate* tmpl, QColor background, QColor ink, QString initials,
                      QWidget* parent = nullptr);

    // Paints the template into a square of `side` at the origin.
    static void paintTemplate(QPainter& painter, double side, const ProductPictureTemplate& tmpl, const QColor& ink,
                              const QColor& shadowInk, bool dark, const QString& initials,
                              const foundation::OrvikTextStyle& style);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    const ProductPictureTemplate* template_;
    QColor background_, ink_;
    QString initials_;
};

}  // namespace orvik_ui::pictures
