// Every call here is written over the core's LAN operation it belongs to; this
// build has no LAN hub or client, so in place of that call each one fails with
// kLanUnavailable before anything is sent.

#include "orvik_native/lan/native_lan.hpp"

#include <chrono>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_native/bridge/json_answer.hpp"
#include "orvik_native/bridge/unavailable.hpp"

namespace orvik_native::lan {

using bridge::missingCoreOperation;

namespace {

std::string lan_request_stamp() {
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
    return std::to_string(micros.count());
}

// Maps sent to the hub, in the App's number style.
std::string lan_map_text(const nlohmann::json& map) {
    return orvik_common::json::write_json(map, orvik_common::json::NumberStyle::EcmaScript);
}

}  // namespace

QCoro::Task<LanConnection> NativeLanClient::pair([[maybe_unused]] std::string address,
                                                 [[maybe_unused]] std::string clientName,
                                                 [[maybe_unused]] std::string code,
                                                 [[maybe_unused]] std::optional<std::string> deviceId) {
    const std::string record = missingCoreOperation<std::string>(kLanUnavailable);
    co_return LanConnection::parse(record);
}

QCoro::Task<nlohmann::json> NativeLanClient::signIn([[maybe_unused]] LanConnection connection,
                                                    [[maybe_unused]] std::optional<std::string> pin,
                                                    [[maybe_unused]] std::optional<std::string> username,
                                                    [[maybe_unused]] std::optional<std::string> email,
                                                    [[maybe_unused]] std::optional<std::string> password) {
    const std::string answer = missingCoreOperation<std::string>(kLanUnavailable);
    co_return bridge::objectAnswer(answer, "The hub's sign-in answer");
}

QCoro::Task<void> NativeLanClient::signOut([[maybe_unused]] LanConnection connection) {
    missingCoreOperation<void>(kLanUnavailable);
    co_return;
}

QCoro::Task<std::optional<LanConnection>> NativeLanClient::renew([[maybe_unused]] LanConnection connection) {
    const auto renewed = missingCoreOperation<std::optional<std::string>>(kLanUnavailable);
    if (!renewed) co_return std::nullopt;
    co_return LanConnection::parse(*renewed);
}

QCoro::Task<nlohmann::json> NativeLanClient::send([[maybe_unused]] LanConnection connection,
                                                  [[maybe_unused]] std::string command,
                                                  [[maybe_unused]] std::string requestId, nlohmann::json payload) {
    [[maybe_unused]] const std::string payloadJson = lan_map_text(payload);
    const std::string answer = missingCoreOperation<std::string>(kLanUnavailable);
    co_return bridge::objectAnswer(answer, "The hub's answer");
}

QCoro::Task<LanHubReachability> NativeLanClient::ping([[maybe_unused]] LanConnection connection) {
    co_return missingCoreOperation<LanHubReachability>(kLanUnavailable);
}

QCoro::Task<std::vector<std::string>> NativeLanClient::inactiveUsers(LanConnection connection,
                                                                     std::vector<std::string> userIds) {
    nlohmann::json payload = {{"userIds", userIds}};
    // The call is made in a statement of its own: no temporary outlives a suspension.
    QCoro::Task<nlohmann::json> reply = send(std::move(connection), "local.auth.activeUsers",
                                             "active-users-" + lan_request_stamp(), std::move(payload));
    const nlohmann::json answer = co_await reply;
    co_return inactiveUsersFrom(answer);
}

std::vector<std::string> inactiveUsersFrom(const nlohmann::json& answer) {
    const nlohmann::json* inactive = nullptr;
    if (answer.is_object()) {
        auto result = answer.find("result");
        if (result != answer.end() && result->is_object()) {
            auto found = result->find("inactive");
            if (found != result->end()) inactive = &*found;
        }
    }
    if (inactive == nullptr || !inactive->is_array()) throw LanFormatError(kInactiveUsersUnsaid);
    std::vector<std::string> ids;
    for (const auto& id : *inactive)
        if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

QCoro::Task<nlohmann::json> NativeLanClient::command(std::string command, std::string requestId,
                                                     nlohmann::json payload) {
    QCoro::Task<nlohmann::json> reply = send(connection_, std::move(command), std::move(requestId), std::move(payload));
    co_return co_await reply;
}

QCoro::Task<LanBootstrap> NativeLanClient::bootstrap() {
    co_return missingCoreOperation<LanBootstrap>(kLanUnavailable);
}

QCoro::Task<LanDrain> NativeLanClient::drainOutbox() { co_return missingCoreOperation<LanDrain>(kLanUnavailable); }

QCoro::Task<std::optional<std::int64_t>> NativeLanClient::hubSchemaVersion() {
    co_return missingCoreOperation<std::optional<std::int64_t>>(kLanUnavailable);
}

QCoro::Task<LanHubStatus> NativeLanHub::start([[maybe_unused]] std::string serverName,
                                              [[maybe_unused]] std::string pairingsPath) {
    co_return missingCoreOperation<LanHubStatus>(kLanUnavailable);
}

QCoro::Task<bool> NativeLanHub::stop() { co_return missingCoreOperation<bool>(kLanUnavailable); }

QCoro::Task<LanHubStatus> NativeLanHub::status() { co_return missingCoreOperation<LanHubStatus>(kLanUnavailable); }

QCoro::Task<std::vector<LanPairedClient>> NativeLanHub::pairedClients() {
    co_return missingCoreOperation<std::vector<LanPairedClient>>(kLanUnavailable);
}

QCoro::Task<bool> NativeLanHub::revokePairing([[maybe_unused]] std::string clientId) {
    co_return missingCoreOperation<bool>(kLanUnavailable);
}

QCoro::Task<void> NativeLanHub::tellCustomerDisplay(std::optional<nlohmann::json> state) {
    [[maybe_unused]] const std::optional<std::string> stateJson =
        state ? std::optional<std::string>(lan_map_text(*state)) : std::nullopt;
    missingCoreOperation<void>(kLanUnavailable);
    co_return;
}

}  // namespace orvik_native::lan
