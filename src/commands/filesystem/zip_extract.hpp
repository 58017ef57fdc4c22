#pragma once

#include <expected>
#include <string>

namespace tavin {

class ZipReader;

// Unpacks every entry of the archive below folder, in central-directory order. Folders on the
// way are created, existing files replaced, link entries made links; an entry with an unsafe
// name, or one that would be written through a link leading outside folder, fails the whole
// unpacking. Gives the reader's error text on failure.
std::expected<void, std::string> unpack_zip(const ZipReader& reader, const std::string& folder);

}  // namespace tavin
