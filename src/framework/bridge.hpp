#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tavin::framework {

// The page's own address space; the main frame never leaves it and only pages under it may
// call commands.
inline constexpr std::string_view kAppOrigin = "tavin://localhost";
inline constexpr std::string_view kAppUrlPrefix = "tavin://localhost/";
// The name of the script message handler the bridge posts to.
inline constexpr std::string_view kMessageHandlerName = "tavin";
// The refusal a message without the launch token gets; nothing runs for it.
inline constexpr std::string_view kRefusedMessage = "message refused";

// A random token made once per launch: 32 hexadecimal digits.
std::string make_launch_token();

// The script injected into every window's top frame at document start. It defines the
// non-writable, frozen `window.__TAVIN__` bridge with the window's label; the token stays in
// its closure.
std::string bridge_script(std::string_view label, std::string_view token);

// A command call as the bridge posts it: {"token", "cmd", "args"} where args is JSON text.
struct BridgeCall {
  std::string cmd;
  nlohmann::json args;
  bool args_valid = true;  // false when the args text is not JSON
};

// The page asks for the next piece of a text reply sent in pieces: {"token", "piece": id}.
struct NextPiece {
  std::uint64_t id = 0;
};

using BridgeMessage = std::variant<BridgeCall, NextPiece>;

// Checks a posted message: refused (nullopt) unless it is the bridge's JSON text with the
// launch token and a command name or a piece's number, and the view shows a page of the app.
std::optional<BridgeMessage> accept_bridge_message(std::string_view message, std::string_view token,
                                                   std::string_view view_uri);

bool is_app_url(std::string_view uri);

// Whether a navigation may go ahead: the main frame stays under the app's address; sub-frames
// may also load about:, data: and blob: documents. Nothing else loads in any frame.
bool navigation_allowed(std::string_view uri, bool main_frame);

}  // namespace tavin::framework
