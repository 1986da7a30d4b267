#include "platform_support/atomic_file.hpp"

#include <QSaveFile>

namespace orvik_app::platform_support {

bool writeFileAtomically(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A failed write marks the file, and commit() then keeps the old one.
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return file.commit();
}

}  // namespace orvik_app::platform_support
