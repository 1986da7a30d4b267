#pragma once
// Lets the user choose one file from disk through the system's open dialog. The file is not
// read here; callers read it.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace orvik_app::shared {

// One entry of the dialog's type list: "Images" with png, jpg, jpeg and webp.
struct AcceptedTypeGroup {
    QString label;
    QStringList extensions;  // without the dot
};

// The dialog's filter text: "Images (*.png *.jpg)" per group, ";;" between them; empty for any.
QString fileDialogFilter(const QList<AcceptedTypeGroup>& groups);

class FilePicker {
  public:
    virtual ~FilePicker() = default;
    // The chosen file's path, or none when the user cancelled.
    virtual std::optional<QString> pickOne(const QList<AcceptedTypeGroup>& groups) = 0;
};

// QFileDialog underneath, over the given window.
class SystemFilePicker : public FilePicker {
  public:
    explicit SystemFilePicker(QWidget* parent = nullptr) : parent_(parent) {}
    std::optional<QString> pickOne(const QList<AcceptedTypeGroup>& groups) override;

  private:
    QWidget* parent_;
};

// Through the installed picker (the system's unless one was installed); none when cancelled.
std::optional<QString> pickManagedFile(const QList<AcceptedTypeGroup>& acceptedTypeGroups = {});
void installFilePicker(FilePicker* picker);  // null puts the system's back

}  // namespace orvik_app::shared
