#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavin::framework::plugins {

// What the opener and shell plugins ask of the desktop; the GTK layer provides it.
class Desktop {
 public:
  using Done = std::function<void(std::expected<void, std::string>)>;

  virtual ~Desktop() = default;
  // Opens an address with the user's default handler.
  virtual std::expected<void, std::string> open_uri(const std::string& uri) = 0;
  // Shows files or folders selected in the desktop's file manager, else opens the folders that
  // hold them; `done` is called once, on the main thread, when that has been handed over.
  virtual void reveal(const std::vector<std::string>& paths, Done done) = 0;
};

}  // namespace tavin::framework::plugins
