#pragma once

#include "framework/plugins/desktop.hpp"

namespace tavin::framework::gtk {

// Opening addresses with the user's default handlers, and showing files in the file manager
// (through its D-Bus interface, else by opening the folders that hold them).
class GioDesktop final : public plugins::Desktop {
 public:
  std::expected<void, std::string> open_uri(const std::string& uri) override;
  void reveal(const std::vector<std::string>& paths, Done done) override;
};

}  // namespace tavin::framework::gtk
