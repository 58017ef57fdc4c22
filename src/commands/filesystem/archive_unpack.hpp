#pragma once

#include <expected>
#include <string>

namespace tavin {

// Unpacks archivePath into folder by the end of its lower-cased name (".zip", ".tar.gz" or
// ".tgz", ".tar.bz2"). The message on failure is the complete command message: "Cannot open
// zip: ", "Invalid zip: ", "Failed to extract zip: ", the tar forms, or "Unsupported archive
// format".
std::expected<void, std::string> unpack_archive(const std::string& archivePath,
                                                const std::string& lowerName,
                                                const std::string& folder);

}  // namespace tavin
