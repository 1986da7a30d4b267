#include "features/shared/bulk_actions/bulk_texts.hpp"

#include "orvik_ui/form_overlay/confirm_dialog.hpp"

namespace orvik_app::shared {

QString bulkNoun(int count, const QString& noun) { return count == 1 ? noun : noun + QLatin1Char('s'); }

BulkDeleteTexts bulkDeleteTexts(const orvik_ui::foundation::OrvikLocalizations& catalogue, int count,
                                const QString& noun) {
    const QString nouns = bulkNoun(count, noun);
    // The demonstrative is the English word in both languages.
    const QString those = count == 1 ? QStringLiteral("this") : QStringLiteral("these");
    return {catalogue.bulkDeleteTitle(count, nouns), catalogue.bulkDeleteMessage(those, nouns),
            catalogue.bulkDeleteConfirm(count), catalogue.bulkDeleteKeep()};
}

QString bulkDeletedMessage(int count, const QString& noun) {
    return QStringLiteral("%1 %2 deleted.").arg(count).arg(bulkNoun(count, noun));
}

QString bulkRoleNotice(const orvik_ui::foundation::OrvikLocalizations& catalogue) {
    return catalogue.bulkRoleCannotDoThis();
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
