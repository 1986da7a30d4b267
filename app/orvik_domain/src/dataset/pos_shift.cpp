#include "orvik_domain/dataset/pos_shift.hpp"

namespace orvik_domain::dataset {
namespace {

using nlohmann::json;

const json& shiftMember(const json& map, const char* key) {
    static const json missing;
    if (!map.is_object()) return missing;
    const auto found = map.find(key);
    return found == map.end() ? missing : *found;
}

std::string shiftText(const json& map, const char* key) {
    const json& value = shiftMember(map, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::optional<std::string> shiftOptionalText(const json& map, const char* key) {
    const json& value = shiftMember(map, key);
    return value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
}

}  // namespace

PosShift PosShift::fromJson(const json& map) {
    PosShift shift;
    shift.id = shiftText(map, "id");
    shift.companyId = shiftText(map, "companyId");
    shift.createdAt = shiftText(map, "createdAt");
    shift.updatedAt = shiftText(map, "updatedAt");
    shift.version = readNum(shiftMember(map, "version"));
    shift.deletedAt = shiftOptionalText(map, "deletedAt");
    shift.number = shiftText(map, "number");
    shift.locationId = shiftText(map, "locationId");
    shift.deviceId = shiftText(map, "deviceId");
    shift.openedByUserId = shiftText(map, "openedByUserId");
    shift.openedAt = shiftText(map, "openedAt");
    shift.openingFloat = readNum(shiftMember(map, "openingFloat"));
    shift.closedByUserId = shiftOptionalText(map, "closedByUserId");
    shift.closedAt = shiftOptionalText(map, "closedAt");
    shift.expectedCash = readNum(shiftMember(map, "expectedCash"));
    shift.countedCash = readNumOrNull(shiftMember(map, "countedCash"));
    shift.difference = readNumOrNull(shiftMember(map, "difference"));
    shift.note = shiftText(map, "note");
    shift.status = shiftText(map, "status");
    return shift;
}

nlohmann::ordered_json PosShift::toJson() const {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["id"] = id;
    map["companyId"] = companyId;
    map["createdAt"] = createdAt;
    map["updatedAt"] = updatedAt;
    map["version"] = numJson(version);
    if (deletedAt) map["deletedAt"] = *deletedAt;
    map["number"] = number;
    map["locationId"] = locationId;
    map["deviceId"] = deviceId;
    map["openedByUserId"] = openedByUserId;
    map["openedAt"] = openedAt;
    map["openingFloat"] = numJson(openingFloat);
    if (closedByUserId) map["closedByUserId"] = *closedByUserId;
    if (closedAt) map["closedAt"] = *closedAt;
    map["expectedCash"] = numJson(expectedCash);
    if (countedCash) map["countedCash"] = numJson(*countedCash);
    if (difference) map["difference"] = numJson(*difference);
    map["note"] = note;
    map["status"] = status;
    return map;
}

}  // namespace orvik_domain::dataset
