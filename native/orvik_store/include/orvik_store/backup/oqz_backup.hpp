#pragma once
// The backup archive (".oqz"): a ZIP file holding one workspace's backup as a
// manifest, the workspace dump, the pending mutations carried over from an
// earlier archive, two media indexes and the media files. This is the only
// place an archive is written or read; it keeps no state and never touches a
// store. What the dump holds is the workspace export's business: here it is
// opaque JSON.
//
// Archives come from outside: the readers bound what an archive may expand to
// (kMaxExpandedBytes in all, and kMaxExpansionRatio times the archive's own
// size once past kSmallArchiveBytes) and never trust an entry's declared size.

#include <cstdint>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_store/backup/oqz_error.hpp"

namespace orvik_store::backup {

// Raw archive and entry bytes.
using Bytes = std::string;

inline constexpr const char* kManifestEntry = "manifest.json";
inline constexpr const char* kDatasetEntry = "data/dataset.json";
inline constexpr const char* kPendingMutationsEntry = "data/pending-mutations.json";
inline constexpr const char* kAttachmentsIndexEntry = "attachments/index.json";
inline constexpr const char* kProductImagesIndexEntry = "product-images/index.json";
inline constexpr std::int64_t kOqzVersion = 3;

inline constexpr std::uint64_t kMaxExpandedBytes = std::uint64_t{2} << 30;
inline constexpr std::uint64_t kMaxExpansionRatio = 100;
inline constexpr std::uint64_t kSmallArchiveBytes = std::uint64_t{64} << 20;

// The dataset keys whose row counts the manifest records, in order.
const std::vector<std::string>& counted_collections();

struct OqzManifest {
    std::string app_version;
    std::string backup_id;
    std::string company_id;
    std::string company_name;
    std::string created_at;  // as the exporter passed it, unparsed
    std::map<std::string, std::int64_t> item_counts;

    // The manifest object, with the fixed keys ("app", "kind", "format",
    // "version", "entries") the format sets.
    nlohmann::json to_json() const;
    // Checks app, kind, format and version in that order; throws the one
    // refusal OqzError. The other fields never fail.
    static OqzManifest from_json(const nlohmann::json& value);

    bool operator==(const OqzManifest&) const = default;
};

// Borrowed for one write.
struct OqzWriteInput {
    std::string app_version;
    std::string backup_id;
    std::string company_id;
    std::string company_name;
    std::string created_at;
    nlohmann::json dataset = nlohmann::json::object();  // the workspace dump
    std::vector<nlohmann::json> pending_mutations;
    std::map<std::string, Bytes> files;                  // entry name to bytes, written after the fixed entries
    std::optional<nlohmann::json> attachments_index;     // {} when absent
    std::optional<nlohmann::json> product_images_index;  // [] when absent
};

class OqzBackup {
  public:
    OqzBackup(OqzManifest manifest, nlohmann::json dataset, std::vector<nlohmann::json> pending_mutations,
              std::optional<nlohmann::json> attachments_index, std::optional<nlohmann::json> product_images_index,
              std::map<std::string, Bytes> files);

    const OqzManifest& manifest() const { return manifest_; }
    // Empty object when the archive had no dataset entry.
    const nlohmann::json& dataset() const { return dataset_; }
    const std::vector<nlohmann::json>& pending_mutations() const { return pending_mutations_; }
    const std::optional<nlohmann::json>& attachments_index() const { return attachments_index_; }
    const std::optional<nlohmann::json>& product_images_index() const { return product_images_index_; }
    // Every regular entry that is not one of the five fixed names.
    const std::map<std::string, Bytes>& files() const { return files_; }

    // A copy of the dataset's array under key; empty for any other value.
    std::vector<nlohmann::json> collection(const std::string& key) const;

  private:
    OqzManifest manifest_;
    nlohmann::json dataset_;
    std::vector<nlohmann::json> pending_mutations_;
    std::optional<nlohmann::json> attachments_index_;
    std::optional<nlohmann::json> product_images_index_;
    std::map<std::string, Bytes> files_;
};

// The whole archive, or OqzError (Write).
Bytes write_oqz_backup(const OqzWriteInput& input);
// A whole archive read from memory, or OqzError (Read).
OqzBackup read_oqz_backup(const Bytes& archive);
// Only the manifest, from an open, seekable file that this call owns and
// closes on every way out. Decompresses nothing but the manifest entry.
OqzManifest read_oqz_manifest(std::FILE* file);

// Every counted collection with its row count: the length of an array, else 0.
std::map<std::string, std::int64_t> oqz_item_counts(const nlohmann::json& dataset);

// One entry's bytes parsed as one JSON value; the name only appears in errors.
nlohmann::json decode(const Bytes& bytes, const std::string& entry_name);
nlohmann::json decode_object(const Bytes& bytes, const std::string& entry_name);

}  // namespace orvik_store::backup
