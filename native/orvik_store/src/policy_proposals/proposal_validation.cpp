// The checks a proposal passes before it is queued: where it goes, who wrote
// it and what it replaces.

#include <cctype>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/policy_proposals/policy_proposals.hpp"
#include "orvik_store/store/error.hpp"

namespace orvik_store::policy_proposals {

using nlohmann::json;
using orvik_common::json::Fields;

namespace {

[[noreturn]] void proposal_refuse(const char* sentence) { throw store::StoreError::write_refused(sentence); }

bool proposal_is_hex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The hyphenated, plain, braced and "urn:uuid:" forms.
bool proposal_is_uuid(std::string_view text) {
    if (text.size() == 45 && text.substr(0, 9) == "urn:uuid:") text.remove_prefix(9);
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
    if (text.size() == 32) {
        for (char c : text)
            if (!proposal_is_hex(c)) return false;
        return true;
    }
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text[i] != '-' : !proposal_is_hex(text[i])) return false;
    }
    return true;
}

// An absolute http(s) URL whose path is the single slash, with a host and
// nothing else: no user, no password, no query, no fragment.
void proposal_check_origin(std::string_view origin) {
    const std::size_t colon = origin.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(origin[0])))
        proposal_refuse("Invalid policy server.");
    std::string scheme;
    for (char c : origin.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            proposal_refuse("Invalid policy server.");
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string_view rest = origin.substr(colon + 1);
    if (scheme != "http" && scheme != "https") proposal_refuse("Invalid policy proposal scope.");
    if (rest.substr(0, 2) != "//") proposal_refuse("Invalid policy proposal scope.");
    rest.remove_prefix(2);
    const std::size_t authority_end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, authority_end);
    const std::string_view tail = authority_end == std::string_view::npos ? "" : rest.substr(authority_end);
    if (authority.find('@') != std::string_view::npos) proposal_refuse("Invalid policy proposal scope.");
    std::string_view host = authority;
    const std::size_t port_colon = authority.rfind(':');
    if (port_colon != std::string_view::npos && authority.find(']', port_colon) == std::string_view::npos) {
        host = authority.substr(0, port_colon);
        for (char c : authority.substr(port_colon + 1))
            if (!std::isdigit(static_cast<unsigned char>(c))) proposal_refuse("Invalid policy server.");
    }
    if (host.empty()) proposal_refuse("Invalid policy server.");
    if (!(tail.empty() || tail == "/")) proposal_refuse("Invalid policy proposal scope.");
}

}  // namespace

std::pair<std::string, std::int64_t> validate(std::string_view author_id, std::string_view origin,
                                              std::string_view body_json) {
    proposal_check_origin(origin);
    if (author_id.empty() || author_id.size() > 200 || body_json.size() > 262144)
        proposal_refuse("Invalid policy proposal scope.");
    json body;
    try {
        body = orvik_common::json::parse(body_json);
    } catch (const orvik_common::json::ParseError&) {
        proposal_refuse("Invalid policy proposal.");
    }
    const json& key = Fields(body).at("submissionKey");
    if (!key.is_string()) proposal_refuse("Missing policy submission key.");
    if (!proposal_is_uuid(key.get_ref<const std::string&>())) proposal_refuse("Invalid policy submission key.");
    const json& document = Fields(body).at("document");
    const json& expected = Fields(document).at("expected_version");
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) - 1;
    const bool version_fits = expected.is_number_unsigned()  ? expected.get<std::uint64_t>() <= kLargest
                              : expected.is_number_integer() ? expected.get<std::int64_t>() >= 0
                                                             : false;
    if (!version_fits) proposal_refuse("Invalid expected policy version.");
    const json& author = Fields(body).at("workspaceUserId");
    if (!(author.is_string() && author.get_ref<const std::string&>() == author_id) ||
        !Fields(document).at("rules").is_array()) {
        proposal_refuse("The policy proposal must retain its original author.");
    }
    return {key.get<std::string>(), expected.get<std::int64_t>()};
}

}  // namespace orvik_store::policy_proposals
