#pragma once

#include <expected>
#include <memory>
#include <string>

namespace tavin::framework::plugins {

// What the opener and shell plugins ask of the desktop; the GTK layer provides it.
class Desktop {
 public:
  virtual ~Desktop() = default;
  // Opens an address with the user's default handler.
  virtual std::expected<void, std::string> open_uri(const std::string& uri) = 0;
  // Shows a file or folder selected in the desktop's file manager, else opens its folder.
  virtual std::expected<void, std::string> reveal(const std::string& path) = 0;
};

}  // namespace tavin::framework::plugins
