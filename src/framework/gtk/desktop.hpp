#pragma once

#include "framework/plugins/desktop.hpp"

namespace tavin::framework::gtk {

// Opening addresses with the user's default handlers, and showing files in the file manager
// (through its D-Bus interface, else by opening the folder).
class GioDesktop final : public plugins::Desktop {
 public:
  std::expected<void, std::string> open_uri(const std::string& uri) override;
  std::expected<void, std::string> reveal(const std::string& path) override;
};

}  // namespace tavin::framework::gtk
