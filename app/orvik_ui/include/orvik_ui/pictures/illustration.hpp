#pragma once
// The kit's built-in pictures for empty and status places.

#include <QImage>
#include <QString>
#include <QWidget>

namespace orvik_ui::pictures {

// The kit's built-in pictures for empty and status places.
enum class OrvikIllustration { emptyInventory, payments, offlineSync, invoices, emptyReports };

QString toString(OrvikIllustration illustration);    // "OrvikIllustration.payments"
QString baseNameOf(OrvikIllustration illustration);  // "orvik-payments-3d"
// The asset name the picture is known by: "packages/orvik_ui/assets/illustrations/<base>.webp".
QString assetPathOf(OrvikIllustration illustration);

// The picture drawn into a square of the given side (device-independent pixels), fitted
// whole and centred; transparent around it.
QImage orvikIllustrationImage(OrvikIllustration illustration, double size, double devicePixelRatio = 1.0);

// The picture as a view of a fixed square size, hidden from accessibility.
class OrvikIllustrationView : public QWidget {
    Q_OBJECT
  public:
    OrvikIllustrationView(OrvikIllustration illustration, double size, QWidget* parent = nullptr);
    OrvikIllustration illustration() const { return illustration_; }
    double pictureSize() const { return size_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikIllustration illustration_;
    double size_;
};

}  // namespace orvik_ui::pictures
