#pragma once
// The App's handle on both sides of the LAN hub: NativeLanClient lets a till
// pair with a hub, sign in through it, send commands, fill its cache and send
// its queued writes; NativeLanHub starts, stops and reports the hub on the
// hosting device. Core failures (an unreachable or untrusted hub, a refused
// code or sign-in) arrive unchanged and are never retried.

#include <QCoroTask>
#include <memory>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvik_native/lan/lan_connection.hpp"
#include "orvik_native/lan/lan_records.hpp"
#include "orvik_native/workspace/native_workspace.hpp"

namespace orvik_native::lan {

inline constexpr const char* kLanUnavailable = "The LAN hub is not available in this version.";
inline constexpr const char* kInactiveUsersUnsaid = "The hub did not say who is switched off.";

// A hub answer that lacks what the App asked for.
class LanFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class NativeLanClient {
  public:
    NativeLanClient(std::shared_ptr<workspace::NativeWorkspace> workspace, LanConnection connection)
        : workspace_(std::move(workspace)), connection_(std::move(connection)) {}
    const std::shared_ptr<workspace::NativeWorkspace>& workspace() const { return workspace_; }
    const LanConnection& connection() const { return connection_; }

    // --- with a connection only ----------------------------------------------------
    static QCoro::Task<LanConnection> pair(std::string address, std::string clientName, std::string code,
                                           std::optional<std::string> deviceId);
    static QCoro::Task<nlohmann::json> signIn(LanConnection connection, std::optional<std::string> pin,
                                              std::optional<std::string> username,
                                              std::optional<std::string> email = std::nullopt,
                                              std::optional<std::string> password = std::nullopt);
    static QCoro::Task<void> signOut(LanConnection connection);
    // None when the hub gave no new token.
    static QCoro::Task<std::optional<LanConnection>> renew(LanConnection connection);
    // requestId makes a repeated command idempotent on the hub.
    static QCoro::Task<nlohmann::json> send(LanConnection connection, std::string command, std::string requestId,
                                            nlohmann::json payload = nlohmann::json::object());
    static QCoro::Task<LanHubReachability> ping(LanConnection connection);
    // The ids among userIds that the hub has switched off, in its order.
    static QCoro::Task<std::vector<std::string>> inactiveUsers(LanConnection connection,
                                                               std::vector<std::string> userIds);

    // --- with this client's workspace and connection ---------------------------------
    QCoro::Task<nlohmann::json> command(std::string command, std::string requestId,
                                        nlohmann::json payload = nlohmann::json::object());
    QCoro::Task<LanBootstrap> bootstrap();
    QCoro::Task<LanDrain> drainOutbox();
    QCoro::Task<std::optional<std::int64_t>> hubSchemaVersion();

  private:
    std::shared_ptr<workspace::NativeWorkspace> workspace_;
    LanConnection connection_;
};

// The user ids of a "local.auth.activeUsers" answer's "result"."inactive"
// list, texts only, in order. LanFormatError(kInactiveUsersUnsaid) when there
// is no such list.
std::vector<std::string> inactiveUsersFrom(const nlohmann::json& answer);

class NativeLanHub {
  public:
    explicit NativeLanHub(std::shared_ptr<workspace::NativeWorkspace> workspace) : workspace_(std::move(workspace)) {}
    const std::shared_ptr<workspace::NativeWorkspace>& workspace() const { return workspace_; }

    QCoro::Task<LanHubStatus> start(std::string serverName, std::string pairingsPath);
    // Never fails.
    QCoro::Task<bool> stop();
    QCoro::Task<LanHubStatus> status();
    QCoro::Task<std::vector<LanPairedClient>> pairedClients();
    // True when the pairing existed and was removed.
    QCoro::Task<bool> revokePairing(std::string clientId);
    // The customer display state the hub serves to its paired displays; none clears it.
    QCoro::Task<void> tellCustomerDisplay(std::optional<nlohmann::json> state);

  private:
    std::shared_ptr<workspace::NativeWorkspace> workspace_;
};

}  // namespace orvik_native::lan
