#pragma once
// Till shifts, cash movements, time entries, the audit log and the sync snapshot.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct PosShift {
    ORVIK_DATASET_BASE_MEMBERS
    std::string number;
    std::string locationId;
    std::string deviceId;
    std::string openedByUserId;
    std::string openedAt;
    double openingFloat = 0;
    std::optional<std::string> closedByUserId;
    std::optional<std::string> closedAt;
    double expectedCash = 0;
    std::optional<double> countedCash;
    std::optional<double> difference;
    std::string note;
    std::string status;

    ORVIK_DATASET_RECORD(PosShift)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("number", self.number);
        visit("locationId", self.locationId);
        visit("deviceId", self.deviceId);
        visit("openedByUserId", self.openedByUserId);
        visit("openedAt", self.openedAt);
        visit("openingFloat", self.openingFloat);
        visit("closedByUserId", self.closedByUserId);
        visit("closedAt", self.closedAt);
        visit("expectedCash", self.expectedCash);
        visit("countedCash", self.countedCash);
        visit("difference", self.difference);
        visit("note", self.note);
        visit("status", self.status);
    }
};

struct CashMovement {
    ORVIK_DATASET_BASE_MEMBERS
    std::string shiftId;
    std::string type;
    double amount = 0;
    std::string reason;
    std::string userId;

    ORVIK_DATASET_RECORD(CashMovement)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("shiftId", self.shiftId);
        visit("type", self.type);
        visit("amount", self.amount);
        visit("reason", self.reason);
        visit("userId", self.userId);
    }
};

struct TimeEntry {
    ORVIK_DATASET_BASE_MEMBERS
    std::string userId;
    std::string userName;
    std::string clockedInAt;
    std::optional<std::string> clockedOutAt;
    std::string note;

    ORVIK_DATASET_RECORD(TimeEntry)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("userId", self.userId);
        visit("userName", self.userName);
        visit("clockedInAt", self.clockedInAt);
        visit("clockedOutAt", self.clockedOutAt);
        visit("note", self.note);
    }
};

struct AuditLog {
    std::string id;
    std::string companyId;
    std::optional<std::string> actorId;
    std::string action;
    std::string entity;
    std::string entityId;
    JsonObject metadata;
    std::string createdAt;

    ORVIK_DATASET_RECORD(AuditLog)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("companyId", self.companyId);
        visit("actorId", self.actorId);
        visit("action", self.action);
        visit("entity", self.entity);
        visit("entityId", self.entityId);
        visit("metadata", self.metadata);
        visit("createdAt", self.createdAt);
    }
};

struct SyncSnapshot {
    std::string mode;
    double queuedChanges = 0;
    std::optional<std::string> lastSyncedAt;
    std::string message;

    ORVIK_DATASET_RECORD(SyncSnapshot)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("mode", self.mode);
        visit("queuedChanges", self.queuedChanges);
        visit("lastSyncedAt", self.lastSyncedAt);
        visit("message", self.message);
    }
};

}  // namespace orvik_core::dataset_model
