#include "features/shared/file_preview_modal.hpp"

#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/form_overlay/orvik_modal.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik_app::shared {

double filePreviewHeight(std::optional<double> available, double screenHeight) {
    const double wanted = available ? *available : screenHeight * 0.70;
    return std::max(200.0, std::min(wanted, screenHeight * 0.72));
}

bool filePreviewIsPdf(const QByteArray& bytes, std::optional<bool> pdf) {
    if (pdf) return *pdf;
    return !bytes.isEmpty() && bytes.at(0) == '%';
}

FilePreview::FilePreview(QByteArray bytes, bool pdf, QWidget* parent)
    : QWidget(parent), bytes_(std::move(bytes)), pdf_(pdf), notice_(new QLabel(this)) {
    setObjectName(QStringLiteral("file.preview"));
    if (!pdf_) image_ = QImage::fromData(bytes_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice_, 0, Qt::AlignCenter);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    if (pdf_)
        notice_->setText(
            orvik_ui::foundation::l10n(this).filePreviewPdfSize(static_cast<int>((bytes_.size() + 1023) / 1024)));
    else if (image_.isNull())
        notice_->setText(orvik_ui::foundation::l10n(this).filePreviewImageNotShown());
    notice_->setVisible(pdf_ || image_.isNull());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double screenHeight = screen ? screen->availableGeometry().height() : 800;
    setFixedHeight(static_cast<int>(filePreviewHeight(std::nullopt, screenHeight)));
}

QString FilePreview::notice() const { return notice_->isHidden() ? QString() : notice_->text(); }

void FilePreview::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);  // contain, never crop
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.drawImage(target, image_);
}

void showFilePreviewModal(QWidget* context, const QByteArray& bytes, const QString& title, std::optional<bool> pdf,
                          std::function<void()> done) {
    namespace fo = orvik_ui::form_overlay;
    const bool isPdf = filePreviewIsPdf(bytes, pdf);
    fo::OrvikShowModalOptions options;
    options.size = fo::OrvikModalSize::large;
    options.dismiss = fo::OrvikModalDismiss::closable;
    fo::showOrvikModal(
        context,
        [bytes, isPdf, title](QWidget* gate) -> QWidget* {
            fo::OrvikModalOptions modal;
            modal.title = title;
            modal.child = new FilePreview(bytes, isPdf, gate);
            modal.scrollable = false;
            return new fo::OrvikModal(modal, gate);
        },
        options,
        [done](std::optional<QVariant>) {
            if (done) done();
        });
}

}  // namespace orvik_app::shared
