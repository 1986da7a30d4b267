#pragma once
// The reason vocabulary of stock adjustments: the codes a user may pick, the
// codes only the system writes, their label keys, and reasons from the cloud
// and for older hubs that keep the reason in the note.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::stock {

enum class ReasonRefusal { ReasonRequired, ReasonNotAllowed, NoteRequired };

// "reasonRequired", "reasonNotAllowed" or "noteRequired".
std::string_view refusal_text(ReasonRefusal refusal);

// The seven codes a user may pick, in the order they are offered.
std::vector<std::string> manual_reason_codes();
bool is_manual_reason(std::string_view code);
// The five codes only the system writes, in the order they are listed.
std::vector<std::string> system_reason_codes();
bool is_system_reason(std::string_view code);
std::optional<std::string> reason_label_key(std::string_view code);
std::optional<std::string> legacy_note_label(std::string_view code);
std::string web_adjustment_reason(const std::optional<std::string>& reason, std::string_view note);
std::string note_with_reason_for_older_hub(std::string_view code, std::string_view note);
std::optional<ReasonRefusal> validate_manual_adjustment_reason(std::string_view code, std::string_view note);

}  // namespace orvik_core::stock
