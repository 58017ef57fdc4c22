/*
 * Decodes the entry page and the root-path files it names on a worker thread, so request handlers
 * can take each body once it is ready. run() first publishes the list of entries, then decodes
 * them one by one. take() waits on the shared mutex and condition variable until its entry is no
 * longer pending, then moves the body out, so each body is served at most once.
 */
#include "framework/asset_warmup.hpp"

#include <algorithm>

namespace tavin::framework {
namespace {

// Values of src="/..." and href="/..." attributes (double or single quotes), in document order.
std::vector<std::string> rooted_references(std::string_view html) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < html.size(); ++at) {
    std::size_t open;
    if (html.substr(at, 4) == "src=") {
      open = at + 4;
    } else if (html.substr(at, 5) == "href=") {
      open = at + 5;
    } else {
      continue;
    }
    // Only quoted values count. An unterminated quote ends the scan, and `at` jumps past each
    // value so its text is not searched again.
    if (open >= html.size() || (html[open] != '"' && html[open] != '\'')) continue;
    std::size_t close = html.find(html[open], open + 1);
    if (close == std::string_view::npos) break;
    std::string_view value = html.substr(open + 1, close - open - 1);
    // Keeps "/app.js" but skips a lone "/" and protocol-relative values such as "//host/x", which
    // point at another host.
    if (value.size() > 1 && value[0] == '/' && value[1] != '/') out.emplace_back(value);
    at = close;
  }
  return out;
}

}  // namespace

std::vector<const AssetEntry*> entry_document_assets(const AssetTable& assets) {
  std::vector<const AssetEntry*> out;
  const AssetEntry* index = assets.get("/index.html");
  if (!index) return out;
  out.push_back(index);
  auto html = assets.decompress(*index);
  if (!html) return out;
  for (const auto& path : rooted_references(*html)) {
    const AssetEntry* entry = assets.get(path);
    if (entry && std::find(out.begin(), out.end(), entry) == out.end()) out.push_back(entry);
  }
  return out;
}

AssetWarmup::AssetWarmup(const AssetTable& assets) : assets_(assets) {
  thread_ = std::thread([this] { run(); });
}

AssetWarmup::~AssetWarmup() {
  if (thread_.joinable()) thread_.join();
}

void AssetWarmup::run() {
  auto entries = entry_document_assets(assets_);
  {
    std::lock_guard lock(mutex_);
    // Publishing the list before any decoding lets take() tell an entry that will never be
    // prepared from one that is still queued.
    pending_ = entries;
    listed_ = true;
  }
  ready_.notify_all();
  for (const AssetEntry* entry : entries) {
    auto body = assets_.decompress(*entry);
    std::lock_guard lock(mutex_);
    if (body) bodies_.emplace(entry, std::move(*body));
    // Entries are unique, so find always hits. A failed decode still leaves pending, so take()
    // returns nothing instead of waiting forever.
    pending_.erase(std::find(pending_.begin(), pending_.end(), entry));
    ready_.notify_all();
  }
}

std::optional<std::string> AssetWarmup::take(const AssetEntry& entry) {
  std::unique_lock lock(mutex_);
  ready_.wait(lock, [&] {
    return listed_ && std::find(pending_.begin(), pending_.end(), &entry) == pending_.end();
  });
  auto it = bodies_.find(&entry);
  if (it == bodies_.end()) return std::nullopt;
  std::string body = std::move(it->second);
  bodies_.erase(it);
  return body;
}

}  // namespace tavin::framework
