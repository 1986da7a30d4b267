#include "orvik_store/backup/oqz_backup.hpp"

#include <zip.h>

#include <memory>
#include <utility>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"

namespace orvik_store::backup {
namespace {

using nlohmann::json;

// The earliest moment a ZIP entry can record: 1980-01-01 00:00:00.
constexpr zip_uint16_t kOqzDosDate = 0x0021;
constexpr zip_uint16_t kOqzDosTime = 0;
constexpr zip_uint32_t kOqzFileMode = 0100644;
constexpr zip_uint32_t kOqzModeTypeMask = 0170000;
constexpr zip_uint32_t kOqzSymlinkType = 0120000;
// A plain (not ZIP64) entry records sizes in 32 bits.
constexpr std::uint64_t kOqzPlainEntryLimit = 0xffffffffu;

const std::string kOqzRefusal =
    "Not a supported Orvik .oqz file (expected app=orvik, kind=offline-backup, format=oqz, "
    "version=" +
    std::to_string(kOqzVersion) + ").";

std::string oqz_cause(zip_error_t* error) { return zip_error_strerror(error); }
std::string oqz_cause(zip_t* archive) { return zip_strerror(archive); }
std::string oqz_cause(zip_file_t* file) { return zip_file_strerror(file); }

struct OqzArchiveClose {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using OqzArchive = std::unique_ptr<zip_t, OqzArchiveClose>;

struct OqzFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using OqzFile = std::unique_ptr<zip_file_t, OqzFileClose>;

struct OqzSourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using OqzSource = std::unique_ptr<zip_source_t, OqzSourceFree>;

std::string oqz_text_member(const json& manifest, const char* key) {
    const auto found = manifest.find(key);
    return found != manifest.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool oqz_string_member_is(const json& manifest, const char* key, const char* wanted) {
    const auto found = manifest.find(key);
    return found != manifest.end() && found->is_string() && found->get_ref<const std::string&>() == wanted;
}

// The JSON number's value as a signed 64-bit integer, when it is one.
std::optional<std::int64_t> oqz_whole_number(const json& value) {
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto unsigned_value = value.get<std::uint64_t>();
        if (unsigned_value <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(unsigned_value);
    }
    return std::nullopt;
}

// Adds one entry with the archive's fixed settings. The bytes must outlive
// the archive: libzip reads them at close.
void oqz_add_entry(zip_t* archive, const std::string& name, const std::string& bytes) {
    if (bytes.size() > kOqzPlainEntryLimit) {
        throw OqzError::write("Could not write " + name + ": the entry is larger than 4 GiB");
    }
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (source == nullptr) throw OqzError::write("Could not write " + name + ": " + oqz_cause(archive));
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        throw OqzError::write("Could not write " + name + ": " + oqz_cause(archive));
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 6) < 0 ||
        zip_file_set_dostime(archive, entry, kOqzDosTime, kOqzDosDate, 0) < 0 ||
        zip_file_set_external_attributes(archive, entry, 0, ZIP_OPSYS_UNIX, kOqzFileMode << 16) < 0) {
        throw OqzError::write("Could not write " + name + ": " + oqz_cause(archive));
    }
}

// Reads an entry's content whole, refusing to go past what the archive may
// still expand to; a lying size or a bad CRC fails in zip_fread.
Bytes oqz_read_entry(zip_file_t* file, const std::string& name, std::uint64_t& budget) {
    Bytes content;
    char chunk[64 * 1024];
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk, sizeof chunk);
        if (got < 0) throw OqzError::read("Could not read " + name + ": " + oqz_cause(file));
        if (got == 0) return content;
        if (static_cast<std::uint64_t>(got) > budget) {
            throw OqzError::read("Could not read the archive: its entries expand beyond the size a backup may have");
        }
        budget -= static_cast<std::uint64_t>(got);
        content.append(chunk, static_cast<std::size_t>(got));
    }
}

// How many bytes an archive of this size may expand to in all.
std::uint64_t oqz_expansion_budget(std::uint64_t archive_size) {
    const std::uint64_t by_ratio =
        archive_size > kMaxExpandedBytes / kMaxExpansionRatio ? kMaxExpandedBytes : archive_size * kMaxExpansionRatio;
    return std::min(kMaxExpandedBytes, std::max(by_ratio, kSmallArchiveBytes));
}

// Only stored and Deflate entries are part of the format; libzip may know more.
bool oqz_method_is_supported(zip_t* archive, zip_uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) < 0 || (stat.valid & ZIP_STAT_COMP_METHOD) == 0) return false;
    return stat.comp_method == ZIP_CM_STORE || stat.comp_method == ZIP_CM_DEFLATE;
}

bool oqz_is_directory(const std::string& name) { return !name.empty() && (name.back() == '/' || name.back() == '\\'); }

bool oqz_is_symlink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) < 0) return false;
    return ((attributes >> 16) & kOqzModeTypeMask) == kOqzSymlinkType;
}

// Opens an archive over source, which the archive then owns; on failure the
// source is freed here.
OqzArchive oqz_open_source(zip_source_t* source) {
    zip_error_t error;
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        const std::string cause = oqz_cause(&error);
        zip_error_fini(&error);
        zip_source_free(source);
        throw OqzError::read("Could not read the archive: " + cause);
    }
    zip_error_fini(&error);
    return OqzArchive(archive);
}

}  // namespace

const std::vector<std::string>& counted_collections() {
    static const std::vector<std::string> names = {"users",
                                                   "locations",
                                                   "sublocations",
                                                   "productCategories",
                                                   "unitsOfMeasure",
                                                   "paymentTerms",
                                                   "taxCodes",
                                                   "priceLevels",
                                                   "documentSequences",
                                                   "products",
                                                   "productBomComponents",
                                                   "productPrices",
                                                   "productUnits",
                                                   "supplierProducts",
                                                   "customers",
                                                   "customerContacts",
                                                   "customerAddresses",
                                                   "suppliers",
                                                   "supplierContacts",
                                                   "supplierAddresses",
                                                   "salesQuotes",
                                                   "salesOrders",
                                                   "purchaseOrders",
                                                   "invoices",
                                                   "customerPayments",
                                                   "supplierPayments",
                                                   "stockMovements",
                                                   "inventoryBalances",
                                                   "restaurantAreas",
                                                   "restaurantTables",
                                                   "restaurantTableStates",
                                                   "restaurantOrders",
                                                   "restaurantKitchenItems",
                                                   "auditLogs"};
    return names;
}

json OqzManifest::to_json() const {
    json counts = json::object();
    for (const auto& [name, count] : item_counts) counts[name] = count;
    return json{{"app", "orvik"},
                {"appVersion", app_version},
                {"backupId", backup_id},
                {"companyId", company_id},
                {"companyName", company_name},
                {"createdAt", created_at},
                {"entries",
                 {{"attachmentsIndex", kAttachmentsIndexEntry},
                  {"dataset", kDatasetEntry},
                  {"pendingMutations", kPendingMutationsEntry},
                  {"productImagesIndex", kProductImagesIndexEntry}}},
                {"format", "oqz"},
                {"itemCounts", std::move(counts)},
                {"kind", "offline-backup"},
                {"version", kOqzVersion}};
}

OqzManifest OqzManifest::from_json(const json& value) {
    if (!value.is_object() || !oqz_string_member_is(value, "app", "orvik") ||
        !oqz_string_member_is(value, "kind", "offline-backup") || !oqz_string_member_is(value, "format", "oqz")) {
        throw OqzError::read(kOqzRefusal);
    }
    // The number 3, written as an integer: "3" and 3.0 are other versions.
    const auto version = value.find("version");
    if (version == value.end() || oqz_whole_number(*version) != kOqzVersion) throw OqzError::read(kOqzRefusal);

    OqzManifest manifest;
    manifest.app_version = oqz_text_member(value, "appVersion");
    manifest.backup_id = oqz_text_member(value, "backupId");
    manifest.company_id = oqz_text_member(value, "companyId");
    manifest.company_name = oqz_text_member(value, "companyName");
    manifest.created_at = oqz_text_member(value, "createdAt");
    const auto counts = value.find("itemCounts");
    if (counts != value.end() && counts->is_object()) {
        for (const auto& [name, count] : counts->items())
            manifest.item_counts[name] = oqz_whole_number(count).value_or(0);
    }
    return manifest;
}

OqzBackup::OqzBackup(OqzManifest manifest, json dataset, std::vector<json> pending_mutations,
                     std::optional<json> attachments_index, std::optional<json> product_images_index,
                     std::map<std::string, Bytes> files)
    : manifest_(std::move(manifest)),
      dataset_(std::move(dataset)),
      pending_mutations_(std::move(pending_mutations)),
      attachments_index_(std::move(attachments_index)),
      product_images_index_(std::move(product_images_index)),
      files_(std::move(files)) {}

std::vector<json> OqzBackup::collection(const std::string& key) const {
    const auto found = dataset_.find(key);
    if (found == dataset_.end() || !found->is_array()) return {};
    return found->get<std::vector<json>>();
}

std::map<std::string, std::int64_t> oqz_item_counts(const json& dataset) {
    std::map<std::string, std::int64_t> counts;
    for (const std::string& name : counted_collections()) {
        std::int64_t count = 0;
        if (dataset.is_object()) {
            const auto found = dataset.find(name);
            if (found != dataset.end() && found->is_array()) count = static_cast<std::int64_t>(found->size());
        }
        counts[name] = count;
    }
    return counts;
}

json decode(const Bytes& bytes, const std::string& entry_name) {
    try {
        return orvik_common::json::parse(bytes);
    } catch (const orvik_common::json::ParseError& error) {
        throw OqzError::read(entry_name + " is not valid JSON: " + error.what());
    }
}

json decode_object(const Bytes& bytes, const std::string& entry_name) {
    json value = decode(bytes, entry_name);
    if (!value.is_object()) throw OqzError::read(entry_name + " is not a JSON object.");
    return value;
}

Bytes write_oqz_backup(const OqzWriteInput& input) {
    OqzManifest manifest{input.app_version,  input.backup_id,  input.company_id,
                         input.company_name, input.created_at, oqz_item_counts(input.dataset)};
    using orvik_common::json::write_json;
    // Entry texts live here until the archive is closed.
    const std::string fixed[] = {
        write_json(manifest.to_json()),
        // Written in place: a conditional of the two would copy the whole dataset.
        input.dataset.is_null() ? write_json(json::object()) : write_json(input.dataset),
        write_json(json(input.pending_mutations)),
        write_json(input.attachments_index.value_or(json::object())),
        write_json(input.product_images_index.value_or(json::array())),
    };
    const char* fixed_names[] = {kManifestEntry, kDatasetEntry, kPendingMutationsEntry, kAttachmentsIndexEntry,
                                 kProductImagesIndexEntry};

    zip_error_t error;
    zip_error_init(&error);
    OqzSource buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) {
        const std::string cause = oqz_cause(&error);
        zip_error_fini(&error);
        throw OqzError::write("Could not write " + std::string(kManifestEntry) + ": " + cause);
    }
    // Kept past zip_close, which would otherwise free the written bytes.
    zip_source_keep(buffer.get());
    zip_t* raw = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (raw == nullptr) {
        const std::string cause = oqz_cause(&error);
        zip_error_fini(&error);
        zip_source_free(buffer.get());  // drops the reference zip_open_from_source did not take
        throw OqzError::write("Could not write " + std::string(kManifestEntry) + ": " + cause);
    }
    zip_error_fini(&error);
    OqzArchive archive(raw);

    for (std::size_t i = 0; i < std::size(fixed); ++i) oqz_add_entry(archive.get(), fixed_names[i], fixed[i]);
    for (const auto& [name, bytes] : input.files) oqz_add_entry(archive.get(), name, bytes);

    if (zip_close(archive.get()) < 0) throw OqzError::write("Could not close the archive: " + oqz_cause(archive.get()));
    archive.release();  // closed: nothing left to discard

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_open(buffer.get()) < 0 || zip_source_stat(buffer.get(), &stat) < 0) {
        throw OqzError::write("Could not close the archive: " + oqz_cause(zip_source_error(buffer.get())));
    }
    Bytes bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), stat.size);
    zip_source_close(buffer.get());
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
        throw OqzError::write("Could not close the archive: " + oqz_cause(zip_source_error(buffer.get())));
    }
    return bytes;
}

OqzBackup read_oqz_backup(const Bytes& archive_bytes) {
    zip_error_t error;
    // libzip takes no bytes at all for a new, empty archive.
    if (archive_bytes.empty()) {
        zip_error_init_with_code(&error, ZIP_ER_NOZIP);
        const std::string cause = oqz_cause(&error);
        zip_error_fini(&error);
        throw OqzError::read("Could not read the archive: " + cause);
    }
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive_bytes.data(), archive_bytes.size(), 0, &error);
    if (source == nullptr) {
        const std::string cause = oqz_cause(&error);
        zip_error_fini(&error);
        throw OqzError::read("Could not read the archive: " + cause);
    }
    zip_error_fini(&error);
    OqzArchive archive = oqz_open_source(source);

    std::uint64_t budget = oqz_expansion_budget(archive_bytes.size());
    std::optional<json> manifest;
    json dataset = json::object();
    std::vector<json> pending_mutations;
    std::optional<json> attachments_index;
    std::optional<json> product_images_index;
    std::map<std::string, Bytes> files;

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        if (!oqz_method_is_supported(archive.get(), index)) {
            throw OqzError::read("Could not read the archive: Compression method not supported");
        }
        OqzFile file(zip_fopen_index(archive.get(), index, 0));
        if (!file) throw OqzError::read("Could not read the archive: " + oqz_cause(archive.get()));
        const char* raw_name = zip_get_name(archive.get(), index, 0);
        const std::string name = raw_name == nullptr ? std::string() : std::string(raw_name);
        if (oqz_is_directory(name) || oqz_is_symlink(archive.get(), index)) continue;
        Bytes content = oqz_read_entry(file.get(), name, budget);

        if (name == kManifestEntry) {
            manifest = decode_object(content, name);
        } else if (name == kDatasetEntry) {
            dataset = decode_object(content, name);
        } else if (name == kAttachmentsIndexEntry) {
            attachments_index = decode(content, name);
        } else if (name == kProductImagesIndexEntry) {
            product_images_index = decode(content, name);
        } else if (name == kPendingMutationsEntry) {
            json value = decode(content, name);
            pending_mutations = value.is_array() ? value.get<std::vector<json>>() : std::vector<json>{};
        } else {
            files[name] = std::move(content);
        }
    }
    if (!manifest) throw OqzError::read("Backup manifest is missing.");
    return OqzBackup(OqzManifest::from_json(*manifest), std::move(dataset), std::move(pending_mutations),
                     std::move(attachments_index), std::move(product_images_index), std::move(files));
}

OqzManifest read_oqz_manifest(std::FILE* file) {
    zip_error_t error;
    zip_error_init(&error);
    // The source owns the file from here on and closes it with the archive.
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
    if (source == nullptr) {
        const std::string cause = oqz_cause(&error);
        zip_error_fini(&error);
        std::fclose(file);
        throw OqzError::read("Could not read the archive: " + cause);
    }
    zip_error_fini(&error);
    OqzArchive archive = oqz_open_source(source);

    const zip_int64_t index = zip_name_locate(archive.get(), kManifestEntry, 0);
    if (index < 0 || !oqz_method_is_supported(archive.get(), static_cast<zip_uint64_t>(index))) {
        throw OqzError::read("Backup manifest is missing.");
    }
    OqzFile entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!entry) throw OqzError::read("Backup manifest is missing.");
    std::uint64_t budget = kSmallArchiveBytes;
    const Bytes content = oqz_read_entry(entry.get(), kManifestEntry, budget);
    return OqzManifest::from_json(decode_object(content, kManifestEntry));
}

}  // namespace orvik_store::backup
