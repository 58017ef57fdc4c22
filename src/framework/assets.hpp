#pragma once

#include <cstddef>
#include <expected>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavin::framework {

enum class CspHashKind { Script, Style };

struct CspHash {
  CspHashKind kind;
  std::string_view text;  // "'sha256-" + Base64 digest + "'"
};

// One embedded page file: its body is brotli-compressed and lives in the program's blob.
struct AssetEntry {
  std::string_view path;  // begins with "/"
  std::string_view mime;
  std::size_t offset;
  std::size_t size;           // compressed
  std::size_t original_size;  // decompressed
};

// The page's files as the program carries them. It refers to the compressed data in place:
// building it copies and decompresses nothing.
class AssetTable {
 public:
  AssetTable() = default;
  // `files` must be sorted by path (byte order).
  AssetTable(const unsigned char* blob, std::span<const AssetEntry> files,
             std::span<const CspHash> script_hashes)
      : blob_(blob), files_(files), script_hashes_(script_hashes) {}

  // Exact match by path, by binary search.
  const AssetEntry* get(std::string_view path) const;
  // The serving rule: the path as it is, then + ".html", then + "/index.html", else
  // "/index.html"; an empty path (or "/") is "/index.html". Null only when the table has no
  // "/index.html" either.
  const AssetEntry* resolve(std::string_view path) const;

  std::span<const unsigned char> compressed(const AssetEntry& entry) const {
    return {blob_ + entry.offset, entry.size};
  }
  std::expected<std::string, std::string> decompress(const AssetEntry& entry) const;

  std::span<const AssetEntry> files() const { return files_; }
  std::span<const CspHash> script_hashes() const { return script_hashes_; }
  const std::map<std::string, std::vector<CspHash>>& page_hashes() const { return page_hashes_; }

 private:
  const unsigned char* blob_ = nullptr;
  std::span<const AssetEntry> files_;
  std::span<const CspHash> script_hashes_;
  std::map<std::string, std::vector<CspHash>> page_hashes_;
};

}  // namespace tavin::framework
