#pragma once
// The words of a bulk delete: the confirmation, the notice afterwards and the notice of a
// missing right.

#include "orvik_ui/foundation/localization.hpp"

#include <QString>

#include <functional>

class QWidget;

namespace orvik_app::shared {

struct BulkDeleteTexts {
    QString title, message, confirm, cancel;
};

// The noun takes a final "s" unless there is one document, in both languages.
QString bulkNoun(int count, const QString& noun);
BulkDeleteTexts bulkDeleteTexts(const orvik_ui::foundation::OrvikLocalizations& catalogue, int count,
                                const QString& noun);
// "{n} {noun} deleted." in both languages, the noun in the active one.
QString bulkDeletedMessage(int count, const QString& noun);
QString bulkRoleNotice(const orvik_ui::foundation::OrvikLocalizations& catalogue);

inline constexpr int kBulkRoleNoticeMs = 4000;

// A destructive confirmation with the key "list.bulk.confirmDelete"; `done` hears true only when
// the user confirmed (dismissing counts as cancelling).
void confirmBulkDelete(QWidget* context, int count, const QString& noun, std::function<void(bool)> done);

}  // namespace orvik_app::shared
