#pragma once
// The dispatcher's calling contract for the recorded operations: a command's
// "type" names the operation, which must belong to the command's operation
// family and match the payload's "action". The whole call runs in one store
// transaction: a refusal or fault leaves nothing behind, a result leaves the
// operation's rows and its receipt.
//
// The inbox around it (checks of custody, expiry, dependencies, approvals,
// queueing the receipt and the command's outcome) is the command inbox's.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::cloud_commands {

struct CommandCall {
    std::string_view type;    // "customer_payment.record", "stock.count", ...
    std::string_view family;  // the command's "operation_family"
    std::string_view actor_id;
    std::string_view device_id;   // this device, the command's target
    std::string_view request_id;  // the command's id
    const nlohmann::json* payload = nullptr;
    const nlohmann::json* context = nullptr;  // the cloud command summary
};

// Refuses "This command operation is unsupported." for a type it does not run
// or another family, and "The command payload names a different operation."
// for another payload action; after a result, "The execution receipt is
// missing." when the operation left no receipt.
nlohmann::json dispatch_operation(store::Store& store, const CommandCall& call);

}  // namespace orvik_store::cloud_commands
