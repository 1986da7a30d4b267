// Backup archives arrive from other machines: both readers must refuse any
// byte string with an OqzError and never crash, hang or overrun.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "orvik_store/backup/oqz_backup.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    using namespace orvik_store::backup;
    try {
        const OqzBackup backup = read_oqz_backup(bytes);
        (void)backup.collection("products");
        (void)oqz_item_counts(backup.dataset());
        // What was read writes again: media names and values are kept as read.
        OqzWriteInput again;
        again.dataset = backup.dataset();
        again.files = backup.files();
        again.attachments_index = backup.attachments_index();
        (void)read_oqz_backup(write_oqz_backup(again));
    } catch (const OqzError&) {
    }
    if (size > 0) {
        std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
        if (file != nullptr) {
            try {
                (void)read_oqz_manifest(file);
            } catch (const OqzError&) {
            }
        }
    }
    return 0;
}
