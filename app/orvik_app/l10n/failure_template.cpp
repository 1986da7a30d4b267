#include "l10n/failure_template.hpp"

#include <algorithm>

namespace orvik_app::l10n {

namespace {

bool failure_template_all_digits(QStringView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

FailureTemplate::FailureTemplate(const QString& pattern, const QStringList& digitPlaceholders) {
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const qsizetype open = pattern.indexOf(u'{', pos);
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(u'}', open);
        if (open < 0 || close < 0) {
            pieces_.push_back({pattern.mid(pos), false});
            break;
        }
        if (open > pos) pieces_.push_back({pattern.mid(pos, open - pos), false});
        pieces_.push_back({QString(), digitPlaceholders.contains(pattern.mid(open + 1, close - open - 1))});
        pos = close + 1;
    }
}

std::optional<QStringList> FailureTemplate::match(const QString& text) const {
    QStringList captures;
    if (!match_from(text, 0, 0, captures)) return std::nullopt;
    return captures;
}

bool FailureTemplate::match_from(const QString& text, std::size_t piece, qsizetype pos, QStringList& captures) const {
    if (piece == pieces_.size()) return pos == text.size();
    const Piece& p = pieces_[piece];
    if (!p.literal.isEmpty()) {
        if (!QStringView(text).mid(pos).startsWith(p.literal)) return false;
        return match_from(text, piece + 1, pos + p.literal.size(), captures);
    }
    // A placeholder: to the end when it is last, else up to an occurrence of the next literal.
    if (piece + 1 == pieces_.size()) {
        const QStringView rest = QStringView(text).mid(pos);
        if (p.digits && !failure_template_all_digits(rest)) return false;
        captures.append(rest.toString());
        return true;
    }
    const QString& next = pieces_[piece + 1].literal;
    for (qsizetype at = text.indexOf(next, pos); at >= 0; at = text.indexOf(next, at + 1)) {
        const QStringView taken = QStringView(text).mid(pos, at - pos);
        if (p.digits && taken.isEmpty()) continue;
        if (p.digits && !failure_template_all_digits(taken)) return false;  // a longer take holds the same non-digit
        captures.append(taken.toString());
        if (match_from(text, piece + 1, at, captures)) return true;
        captures.removeLast();
    }
    return false;
}

}  // namespace orvik_app::l10n
