#pragma once

#include "framework/plugins/dialog.hpp"

namespace tavin::framework::gtk {

// Native file choosers and message dialogs, modal over the calling window.
class GtkDialogHost final : public plugins::DialogHost {
 public:
  void open(Window* parent, const plugins::FileDialogOptions& options,
            std::function<void(std::optional<std::vector<std::string>>)> done) override;
  void save(Window* parent, const plugins::FileDialogOptions& options,
            std::function<void(std::optional<std::string>)> done) override;
  void message(Window* parent, const MessageDialogOptions& options,
               std::function<void(bool)> done) override;
};

}  // namespace tavin::framework::gtk
