#pragma once
// How a repository's writes are classed: the wiring chosen by whoever makes
// the repository decides whether the LAN-client gate applies and which access
// value travels with each write to the core.

#include <cstdint>
#include <string_view>

namespace orvik_native::workspace {

enum class WriteWiring {
    BusinessWrites,            // every business table; gated on a LAN client
    DeviceSettingsWrites,      // the device's own settings rows
    CredentialWrites,          // local sign-in records; never leave the device
    ActivationRecoveryWrites,  // audit log and onboarding rows; queued, not audited
};

enum class WriteAccess { businessData, localCredential, activationRecovery };

WriteAccess accessOf(WriteWiring writes);
// The core's value of the access.
std::uint32_t coreAccess(WriteAccess access);
// One of the tables a LAN client may write; every other table is hub-managed.
bool clientWritable(std::string_view table);

}  // namespace orvik_native::workspace
