#include "workspace_test_support.hpp"

#include <QThread>
#include <map>
#include <set>
#include <stdexcept>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"

namespace workspace_test {

namespace {
std::string text_field(const nlohmann::json& row, const char* key) {
    auto found = row.find(key);
    if (found == row.end() || !found->is_string()) throw std::runtime_error(std::string(key) + " must be a text");
    return found->get<std::string>();
}
}  // namespace

TestRow TestRow::fromJson(const nlohmann::json& json) {
    TestRow decoded;
    decoded.id = text_field(json, "id");
    decoded.companyId = text_field(json, "company_id");
    decoded.createdAt = text_field(json, "created_at");
    decoded.updatedAt = text_field(json, "updated_at");
    auto version = json.find("version");
    if (version == json.end() || !version->is_number()) throw std::runtime_error("version must be a number");
    decoded.version = static_cast<std::int64_t>(version->get<double>());
    auto deleted = json.find("deleted_at");
    if (deleted != json.end() && !deleted->is_null()) decoded.deletedAt = text_field(json, "deleted_at");
    for (auto field = json.begin(); field != json.end(); ++field) {
        static const std::set<std::string> base = {"id",         "company_id", "created_at",
                                                   "updated_at", "version",    "deleted_at"};
        if (!base.contains(field.key())) decoded.columns[field.key()] = field.value();
    }
    return decoded;
}

nlohmann::ordered_json testRowToJson(const TestRow& row) {
    nlohmann::ordered_json json;
    json["id"] = row.id;
    json["company_id"] = row.companyId;
    json["created_at"] = row.createdAt;
    json["updated_at"] = row.updatedAt;
    json["version"] = row.version;
    json["deleted_at"] = row.deletedAt ? nlohmann::ordered_json(*row.deletedAt) : nlohmann::ordered_json(nullptr);
    for (auto field = row.columns.begin(); field != row.columns.end(); ++field) json[field.key()] = field.value();
    return json;
}

const orvik_native::codec::EntityCodec<TestRow>& testCodec(const std::string& table) {
    static std::map<std::string, orvik_native::codec::EntityCodec<TestRow>> codecs;
    auto found = codecs.find(table);
    if (found == codecs.end()) {
        found =
            codecs.emplace(table, orvik_native::codec::EntityCodec<TestRow>{table, &TestRow::fromJson, &testRowToJson})
                .first;
    }
    return found->second;
}

TestRow row(const std::string& id, nlohmann::json columns) {
    TestRow made;
    made.id = id;
    made.companyId = kCompany;
    made.createdAt = kStamp;
    made.updatedAt = kStamp;
    made.columns = std::move(columns);
    return made;
}

TestRow customer(const std::string& id, const std::string& name) { return row(id, {{"name", name}}); }

TestRow taxCode(const std::string& id, const std::string& code) {
    return row(id, {{"code", code}, {"name", code}, {"rate_percent", 18.0}});
}

std::shared_ptr<orvik_native::workspace::NativeWorkspace> memoryWorkspace(bool lanClient) {
    const auto handle = orvik_bridge::api::workspace::open_memory_workspace_store(kCompany);
    return orvik_native::workspace::NativeWorkspace::attach(handle, kCompany, lanClient);
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limit.count()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

void turnFor(std::chrono::milliseconds span) {
    waitUntil([] { return false; }, span);
}

bool coreLanSeat(std::int64_t handle) {
    return orvik_bridge::registry::with_open(handle, [](orvik_bridge::registry::Open& open) { return open.lan_seat; });
}

void setCoreLanSeat(std::int64_t handle, bool lanSeat) {
    orvik_bridge::registry::with_open(handle,
                                      [lanSeat](orvik_bridge::registry::Open& open) { open.lan_seat = lanSeat; });
}

}  // namespace workspace_test
