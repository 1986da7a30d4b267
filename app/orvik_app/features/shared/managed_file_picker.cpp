#include "features/shared/managed_file_picker.hpp"

#include <QFileDialog>

namespace orvik_app::shared {

namespace {

FilePicker* installedPicker = nullptr;

}  // namespace

QString fileDialogFilter(const QList<AcceptedTypeGroup>& groups) {
    QStringList parts;
    for (const AcceptedTypeGroup& g : groups) {
        QStringList patterns;
        for (const QString& ext : g.extensions) patterns << QStringLiteral("*.") + ext;
        parts << g.label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
    }
    return parts.join(QStringLiteral(";;"));
}

std::optional<QString> SystemFilePicker::pickOne(const QList<AcceptedTypeGroup>& groups) {
    const QString path = QFileDialog::getOpenFileName(parent_, QString(), QString(), fileDialogFilter(groups));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> pickManagedFile(const QList<AcceptedTypeGroup>& acceptedTypeGroups) {
    static SystemFilePicker system;
    FilePicker* picker = installedPicker ? installedPicker : &system;
    return picker->pickOne(acceptedTypeGroups);
}

void installFilePicker(FilePicker* picker) { installedPicker = picker; }

}  // namespace orvik_app::shared
