#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "framework/assets.hpp"

namespace tavin::framework {

// The entry document and the files it names by a root path in a src or href attribute (its
// scripts, preloads and style sheets), as entries of the table, each once.
std::vector<const AssetEntry*> entry_document_assets(const AssetTable& assets);

// Decompresses the first page's files on a thread of its own while the web process starts, so
// the page's first requests find them ready instead of waiting for the decoder on the main
// thread. A prepared body is handed out once (later requests decode as usual); the table must
// outlive this.
class AssetWarmup {
 public:
  explicit AssetWarmup(const AssetTable& assets);
  ~AssetWarmup();
  AssetWarmup(const AssetWarmup&) = delete;
  AssetWarmup& operator=(const AssetWarmup&) = delete;

  // The prepared body of `entry`, waiting for it while it is being decoded; nothing when the
  // entry is not among the prepared ones, was already handed out or failed to decode.
  std::optional<std::string> take(const AssetEntry& entry);

 private:
  void run();

  const AssetTable& assets_;
  std::mutex mutex_;
  std::condition_variable ready_;
  bool listed_ = false;
  std::vector<const AssetEntry*> pending_;
  std::map<const AssetEntry*, std::string> bodies_;
  std::thread thread_;
};

}  // namespace tavin::framework
