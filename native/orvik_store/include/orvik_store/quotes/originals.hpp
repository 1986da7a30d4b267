#pragma once
// What quote reviews and quote conversions queue: the outbox item's upload
// form, fresh identities, and building and withdrawing the originals that
// carry a review or conversion command.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "orvik_store/outbox/pending_mutations.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::quotes {

// The wire form in which the outbox uploads an item: internal "__" payload
// members move to top-level camelCase members, payload names become camelCase.
nlohmann::json wire_form(const outbox::PendingMutation& item);
// The payload as the cloud receives it (no payload: null).
nlohmann::json cloud_payload(std::string_view table, const nlohmann::json* payload);
// "recorded_by_user_id" -> "recordedByUserId"; see wire_form.
std::string camel_case(std::string_view key);

// A random (version 4) UUID as 36 lowercase hyphenated characters.
std::string new_uuid();
// The current UTC time as RFC 3339 text.
std::string now_rfc3339();

// An outbox item of the store's company for a quote, with a fresh id.
outbox::PendingMutation make_item(std::string_view operation, std::string_view quote_id, nlohmann::json payload);
// Queues an item in the company's outbox and notes the outbox as changed.
void enqueue(store::Store& store, const outbox::PendingMutation& item);

// Withdraws every queued original of the quote whose payload carries `marker`:
// the intent of `intents_table` goes inactive, the item leaves the outbox and,
// on a LAN till, a withdrawal item (`archive_operation`) carrying its upload
// form is queued for the hub.
void withdraw(store::Store& store, std::string_view quote_id, std::string_view marker, std::string_view intents_table,
              std::string_view archive_operation, bool lan_client);

}  // namespace orvik_store::quotes
