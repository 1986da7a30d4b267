#pragma once
// A PDF or a picture held in memory, shown inside a large modal the user may close at any time.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace orvik_app::shared {

// The preview's height: the available height (70 % of the screen when unbounded), at most 72 %
// of the screen and at least 200, the minimum winning on very small screens.
double filePreviewHeight(std::optional<double> available, double screenHeight);

// True for a caller's flag, else when the bytes start with "%".
bool filePreviewIsPdf(const QByteArray& bytes, std::optional<bool> pdf);

// Key "file.preview". A picture is fitted inside the box without cropping; bytes that do not
// decode show a sentence instead. This build has no PDF renderer, so a PDF shows a notice of its
// size in place of its pages.
class FilePreview : public QWidget {
    Q_OBJECT
  public:
    FilePreview(QByteArray bytes, bool pdf, QWidget* parent = nullptr);
    bool pdf() const { return pdf_; }
    bool decoded() const { return !image_.isNull(); }
    // The sentence shown in place of the file, empty while the picture shows.
    QString notice() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QByteArray bytes_;
    bool pdf_;
    QImage image_;
    QLabel* notice_;
};

// Opens the modal; `done` runs when it has closed.
void showFilePreviewModal(QWidget* context, const QByteArray& bytes, const QString& title,
                          std::optional<bool> pdf = std::nullopt, std::function<void()> done = {});

}  // namespace orvik_app::shared
