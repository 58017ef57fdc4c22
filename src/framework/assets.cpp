/*
 * Looks embedded page files up by path in the sorted table, and turns a compressed body back into
 * text with the one-shot brotli decoder.
 */
#include "framework/assets.hpp"

#include <brotli/decode.h>

#include <algorithm>

namespace tavin::framework {

const AssetEntry* AssetTable::get(std::string_view path) const {
  // lower_bound needs files_ sorted by the same byte-order comparison used here; an unsorted table
  // makes lookups miss.
  auto it = std::lower_bound(files_.begin(), files_.end(), path,
                             [](const AssetEntry& e, std::string_view p) { return e.path < p; });
  if (it == files_.end() || it->path != path) return nullptr;
  return &*it;
}

// For "about", tries "/about", then "/about.html", then "/about/index.html", and finally falls
// back to "/index.html", so unknown routes get the entry page.
const AssetEntry* AssetTable::resolve(std::string_view path) const {
  if (path.empty() || path == "/") return get("/index.html");
  std::string candidate(path);
  if (candidate.front() != '/') candidate.insert(candidate.begin(), '/');
  if (auto* e = get(candidate)) return e;
  const std::size_t base = candidate.size();
  candidate += ".html";
  if (auto* e = get(candidate)) return e;
  candidate.resize(base);
  candidate += "/index.html";
  if (auto* e = get(candidate)) return e;
  return get("/index.html");
}

std::expected<std::string, std::string> AssetTable::decompress(const AssetEntry& entry) const {
  // The buffer is sized from the stored original size. A decoded length other than that counts as
  // failure, just like a decoder error.
  std::string out(entry.original_size, '\0');
  std::size_t decoded = out.size();
  auto body = compressed(entry);
  auto result = BrotliDecoderDecompress(body.size(), body.data(), &decoded,
                                        reinterpret_cast<std::uint8_t*>(out.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.original_size) {
    return std::unexpected("cannot decompress " + std::string(entry.path));
  }
  return out;
}

}  // namespace tavin::framework
