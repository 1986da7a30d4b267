#pragma once
// Whole-file writes that a crash or a full disk cannot leave half done: the
// bytes go to a temporary file beside the target, which then replaces it.

#include <QString>

#include <string>

namespace orvik_app::platform_support {

// False when any step fails; the old file is then left as it was. The folder
// must exist.
bool writeFileAtomically(const QString& path, const std::string& bytes);

}  // namespace orvik_app::platform_support
