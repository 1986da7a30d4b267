#include "orvik_ui/l10n/status_labels.hpp"

#include <QRegularExpression>

#include <iterator>

namespace orvik_ui::l10n {

namespace {

struct StatusLabelRow {
    const char* token;  // lower case, words separated by one space
    const char* english;
    const char* swahili;
};

constexpr StatusLabelRow kStatusLabelRows[] = {
    {"submitted", "Submitted", "Imetumwa"},
    {"ordered", "Ordered", "Imeagizwa"},
    {"active", "Active", "Inatumika"},
    {"accepted", "Accepted", "Imekubaliwa"},
    {"complete", "Complete", "Imekamilika"},
    {"completed", "Completed", "Imekamilika"},
    {"fulfilled", "Fulfilled", "Imetimizwa"},
    {"paid", "Paid", "Imelipwa"},
    {"received", "Received", "Imepokelewa"},
    {"returned", "Returned", "Imerudishwa"},
    {"open", "Open", "Wazi"},
    {"sent", "Sent", "Imetumwa"},
    {"draft", "Draft", "Rasimu"},
    {"cancelled", "Cancelled", "Imeghairiwa"},
    {"canceled", "Canceled", "Imeghairiwa"},
    {"pending", "Pending", "Inasubiri"},
    {"approved", "Approved", "Imeidhinishwa"},
    {"rejected", "Rejected", "Imekataliwa"},
    {"pending payment", "Pending Payment", "Inasubiri malipo"},
    {"partially paid", "Partially Paid", "Imelipwa kiasi"},
    {"unpaid", "Unpaid", "Haijalipwa"},
    {"overdue", "Overdue", "Imechelewa"},
    {"closed", "Closed", "Imefungwa"},
    {"revoked", "Revoked", "Imebatilishwa"},
    {"expired", "Expired", "Imeisha muda"},
    {"available", "Available", "Inapatikana"},
    {"assigned", "Assigned", "Imepangiwa"},
    {"inactive", "Inactive", "Haitumiki"},
    {"disabled", "Disabled", "Imezimwa"},
    {"enabled", "Enabled", "Imewashwa"},
    {"failed", "Failed", "Imeshindikana"},
    {"processing", "Processing", "Inashughulikiwa"},
    {"partial", "Partial", "Kwa kiasi"},
    {"unknown", "Unknown", "Haijulikani"},
    {"suspended", "Suspended", "Imesimamishwa"},
    {"refunded", "Refunded", "Imerejeshewa malipo"},
    {"not assigned", "Not Assigned", "Haijapangiwa"},
    {"online", "Online", "Mtandaoni"},
    {"offline", "Offline", "Nje ya mtandao"},
    {"never connected", "Never connected", "Haijawahi kuunganishwa"},
};

}  // namespace

QString statusLabel(const foundation::OrvikLocalizations& catalogue, const QString& token) {
    static const QRegularExpression separators(QStringLiteral("[_-]+"));
    // Spaces already in the token stay as they are: "partially  paid" has no label.
    const QString normal = token.trimmed().toLower().replace(separators, QStringLiteral(" "));
    const bool swahili = catalogue.isSwahili();
    for (const StatusLabelRow& row : kStatusLabelRows)
        if (normal == QLatin1String(row.token)) return QString::fromUtf8(swahili ? row.swahili : row.english);
    return token;
}

int statusLabelCount() { return static_cast<int>(std::size(kStatusLabelRows)); }

}  // namespace orvik_ui::l10n
