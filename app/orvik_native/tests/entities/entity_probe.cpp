#include "entities/entity_probe.hpp"

#include <map>
#include <stdexcept>
#include <type_traits>

#include "orvik_native/entities/entities.hpp"

namespace orvik_native::entities::probe {
namespace {

template <class T>
EntityProbe probe_for(const ClassInfo* info) {
    EntityProbe probe;
    probe.info = info;
    probe.decodeEncode = [](const nlohmann::json& row) { return entityCodecOf<T>().toJson(T::fromJson(row)); };
    probe.flatDecodeEncode = [](std::string_view text) {
        auto flat = codec::parseFlatRows(text);
        if (!flat || flat->rows.size() != 1) throw std::logic_error("not a flat list of one row");
        return entityCodecOf<T>().toJson(entityCodecOf<T>().fromFlat(flat->rows.front()));
    };
    return probe;
}

template <class... T>
std::map<std::string, EntityProbe, std::less<>> probe_all(EntityList<T...>) {
    std::map<std::string, const ClassInfo*, std::less<>> infos;
    for (const auto& info : entityClasses()) infos[std::string(info.name)] = &info;
    std::map<std::string, EntityProbe, std::less<>> probes;
    ((probes[std::string(T::entityName)] = probe_for<T>(infos.at(std::string(T::entityName)))), ...);
    return probes;
}

}  // namespace

const EntityProbe& entityProbe(std::string_view className) {
    static const auto probes = probe_all(AllEntityClasses{});
    auto found = probes.find(className);
    if (found == probes.end()) throw std::out_of_range("no entity class " + std::string(className));
    return found->second;
}

nlohmann::json fullRow(const ClassInfo& info) {
    nlohmann::json row = nlohmann::json::object();
    int index = 0;
    for (const auto& field : info.fields) {
        ++index;
        const std::string key(field.key);
        switch (field.kind) {
            case FieldKind::Text:
                row[key] = key + "-" + std::to_string(index);
                break;
            case FieldKind::Json:
                row[key] = "{\"field\":\"" + key + "\"}";
                break;
            case FieldKind::Integer:
                row[key] = 100 + index;
                break;
            case FieldKind::Real:
                row[key] = index + 0.25;
                break;
            case FieldKind::Boolean:
                row[key] = index % 2 == 0;
                break;
        }
    }
    return row;
}

std::string jsonCategory(const nlohmann::ordered_json& value) {
    if (value.is_number_float()) return "real";
    if (value.is_number()) return "integer";
    if (value.is_boolean()) return "boolean";
    if (value.is_string()) return "text";
    if (value.is_null()) return "null";
    return value.type_name();
}

}  // namespace orvik_native::entities::probe
