#include "features/shared/bulk_actions/bulk_texts.hpp"

#include "orvik_ui/form_overlay/confirm_dialog.hpp"

namespace orvik_app::shared {

QString bulkNoun(int count, const QString& noun) { return count == 1 ? noun : noun + QLatin1Char('s'); }

BulkDeleteTexts bulkDeleteTexts(const orvik_ui::foundation::OrvikLocalizations& catalogue, int count,
                                const QString& noun) {
    const QString nouns = bulkNoun(count, noun);
    const QString those = count == 1 ? QStringLiteral("this") : QStringLiteral("these");
    if (catalogue.isSwahili())
        return {QStringLiteral("Futa %1 %2?").arg(count).arg(nouns),
                QStringLiteral("Hii huondoa %1 %2 kwenye eneo lako la kazi na kuweka mabadiliko kwenye foleni ya "
                               "usawazishaji. Hii haiwezi kutenduliwa.")
                    .arg(those, nouns),
                QStringLiteral("Futa %1").arg(count), QStringLiteral("Vihifadhi")};
    return {
        QStringLiteral("Delete %1 %2?").arg(count).arg(nouns),
        QStringLiteral("This removes %1 %2 from your workspace and queues the change for sync. This can't be undone.")
            .arg(those, nouns),
        QStringLiteral("Delete %1").arg(count), QStringLiteral("Keep them")};
}

QString bulkDeletedMessage(int count, const QString& noun) {
    return QStringLiteral("%1 %2 deleted.").arg(count).arg(bulkNoun(count, noun));
}

QString bulkRoleNotice(const orvik_ui::foundation::OrvikLocalizations& catalogue) {
    return catalogue.isSwahili() ? QStringLiteral("Akaunti yako hairuhusiwi kufanya hili. Muulize mmiliki.")
                                 : QStringLiteral("Your role cannot do this. Ask the owner.");
}

void confirmBulkDelete(QWidget* context, int count, const QString& noun, std::function<void(bool)> done) {
    const BulkDeleteTexts texts = bulkDeleteTexts(orvik_ui::foundation::l10n(context), count, noun);
    orvik_ui::form_overlay::OrvikConfirmOptions options;
    options.cancelLabel = texts.cancel;
    options.confirmKey = QStringLiteral("list.bulk.confirmDelete");
    options.destructive = true;
    orvik_ui::form_overlay::showOrvikConfirmDialog(context, texts.title, texts.message, texts.confirm, options,
                                                   std::move(done));
}

}  // namespace orvik_app::shared
