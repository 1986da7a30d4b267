#include "features/shared/store_list_request.hpp"

#include "orvik_common/json/json_parse.hpp"

#include <QJsonDocument>
#include <QStringList>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace orvik_app::shared {

using nlohmann::ordered_json;
using namespace orvik_ui::table;

namespace {

ordered_json listRequestText(const QString& text) { return text.toStdString(); }

ordered_json listRequestParams(const QJsonObject& params) {
    const QByteArray text = QJsonDocument(params).toJson(QJsonDocument::Compact);
    return ordered_json(
        orvik_common::json::parse(std::string_view(text.constData(), static_cast<size_t>(text.size()))));
}

template <class N>
ordered_json listRequestOptional(const std::optional<N>& n) {
    return n ? ordered_json(*n) : ordered_json(nullptr);
}

}  // namespace

QString storeListMinute(const QDateTime& local) {
    const QDate d = local.date();
    const QTime t = local.time();
    return QStringLiteral("%1-%2-%3T%4:%5")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'));
}

ordered_json storeListFilter(const TableFilterValue* value, const QDateTime& now) {
    if (const auto* range = dynamic_cast<const TableDateTimeRange*>(value)) {
        const auto [from, to] = range->resolve(now);
        const auto minute = [](const std::optional<QDateTime>& t) {
            return t ? listRequestText(storeListMinute(t->toLocalTime())) : ordered_json(nullptr);
        };
        return ordered_json{{"from", minute(from)}, {"to", minute(to)}};
    }
    if (const auto* clock = dynamic_cast<const TableTimeOfDayRange*>(value))
        return ordered_json{{"from", listRequestOptional(clock->start)}, {"to", listRequestOptional(clock->end)}};
    if (const auto* number = dynamic_cast<const TableNumberRange*>(value))
        return ordered_json{{"min", listRequestOptional(number->min)}, {"max", listRequestOptional(number->max)}};
    if (const auto* text = dynamic_cast<const TableTextValue*>(value))
        return ordered_json{{"contains", listRequestText(text->text.trimmed())}};
    if (const auto* choice = dynamic_cast<const TableChoiceValue*>(value)) {
        QStringList chosen = choice->chosen;
        std::sort(chosen.begin(), chosen.end());  // by UTF-16 code units
        ordered_json any = ordered_json::array();
        for (const QString& c : chosen) any.push_back(c.toStdString());
        return ordered_json{{"any", std::move(any)}};
    }
    return nullptr;
}

ordered_json storeListRequest(const QString& list, const QJsonObject& params, const TableQuery& query,
                              const QDateTime& now) {
    ordered_json filters = ordered_json::object();
    for (const auto& [key, value] : query.activeFilters())
        filters[key.toStdString()] = storeListFilter(value.get(), now);
    ordered_json collapsed = ordered_json::array();
    for (const QString& key : query.collapsed) collapsed.push_back(key.toStdString());
    ordered_json request;
    request["list"] = list.toStdString();
    request["params"] = listRequestParams(params);
    request["view"] = query.view ? listRequestText(*query.view) : ordered_json(nullptr);
    request["search"] = query.search.trimmed().toStdString();
    request["filters"] = std::move(filters);
    request["utc_offset_minutes"] = now.offsetFromUtc() / 60;
    request["sort"] =
        query.sort
            ? ordered_json{{"field", query.sort->field.toStdString()},
                           {"direction", query.sort->direction == TableSortDirection::ascending ? "asc" : "desc"}}
            : ordered_json(nullptr);
    request["group_by"] = query.groupBy ? listRequestText(*query.groupBy) : ordered_json(nullptr);
    request["collapsed"] = std::move(collapsed);
    return request;
}

}  // namespace orvik_app::shared
