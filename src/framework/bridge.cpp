/*
 * Builds the page-side bridge script and checks the messages it posts back. Each window gets the
 * template with the handler name, the JSON-quoted launch token and its label filled in. The page
 * then posts JSON carrying that token. accept_bridge_message matches it against the launch token
 * and the view's address, then turns it into a command call or a request for the next piece of a
 * long text reply. navigation_allowed keeps frames on the app's address space.
 */
#include "framework/bridge.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>

#include "framework/json_reader.hpp"

namespace tavin::framework {
namespace {

// The bridge, in the page's world. __LABEL__ and __TOKEN__ are replaced by JSON strings.
constexpr std::string_view kBridgeTemplate = R"JS((function () {
  "use strict";
  var label = __LABEL__;
  var token = __TOKEN__;
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers.__HANDLER__;
  if (!handler) return;
  var post = handler.postMessage.bind(handler);
  var listeners = new Map();
  var nextId = 1;
  function text(value) {
    return typeof value === "string" ? value : JSON.stringify(value === undefined ? null : value);
  }
  function failure(error) {
    return error instanceof Error ? error.message : String(error);
  }
  function isPiece(reply) {
    return reply !== null && typeof reply === "object" && typeof reply.text === "string";
  }
  // A large text value comes in pieces, { text, more } until the last, { text }: each piece is
  // asked for once the one before has arrived, so the page draws in between.
  function takeRest(first, resolve, reject) {
    var pieces = [first.text];
    var more = first.more;
    function ask() {
      post(JSON.stringify({ token: token, piece: more })).then(function (reply) {
        if (!isPiece(reply)) {
          reject(JSON.stringify("the text arrived incomplete"));
          return;
        }
        pieces.push(reply.text);
        if (reply.more === undefined) resolve({ text: pieces.join("") });
        else {
          more = reply.more;
          ask();
        }
      }, function (error) { reject(failure(error)); });
    }
    ask();
  }
  var bridge = {
    label: label,
    invoke: function (cmd, argsJson) {
      return new Promise(function (resolve, reject) {
        var message = JSON.stringify({ token: token, cmd: String(cmd), args: String(argsJson) });
        post(message).then(
          function (reply) {
            // JSON text comes as a string; a text value (a file's contents) as { text }, whose
            // string is the value itself.
            if (!isPiece(reply)) resolve(text(reply));
            else if (reply.more === undefined) resolve({ text: reply.text });
            else takeRest(reply, resolve, reject);
          },
          function (error) { reject(failure(error)); }
        );
      });
    },
    listen: function (event, callback) {
      var id = nextId++;
      listeners.set(id, { event: String(event), callback: callback });
      return id;
    },
    unlisten: function (id) {
      listeners.delete(id);
    },
    dispatch: function (event, payloadJson) {
      var delivered = 0;
      Array.from(listeners.values()).forEach(function (entry) {
        if (entry.event !== event) return;
        delivered++;
        try {
          entry.callback(payloadJson);
        } catch (e) {
          setTimeout(function () { throw e; });
        }
      });
      return delivered;
    }
  };
  Object.defineProperty(window, "__TAVIN__", {
    value: Object.freeze(bridge),
    writable: false,
    configurable: false,
    enumerable: false
  });
})();
)JS";

void replace_all(std::string& s, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that itself contains `from` is
  // not expanded again and the loop always ends.
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

// Invalid UTF-8 is replaced rather than throwing, so any label can be embedded; ensure_ascii also
// escapes every non-ASCII character.
std::string js_string(std::string_view text) {
  // JSON strings are JavaScript strings; U+2028/2029 are escaped by dump's ensure_ascii.
  return nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string make_launch_token() {
  std::array<std::uint8_t, 16> bytes{};
  bool filled = false;
  // Takes sixteen bytes from /dev/urandom. If the device cannot be opened or the read comes up
  // short, std::random_device fills all of them instead.
  int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    filled = ::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
  }
  if (!filled) {
    std::random_device rd;
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rd());
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  // Each byte becomes two lowercase hex digits, high nibble first, so 0xA5 gives "a5" and the
  // token has 32 characters.
  for (auto b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

std::string bridge_script(std::string_view label, std::string_view token) {
  std::string script(kBridgeTemplate);
  replace_all(script, "__HANDLER__", kMessageHandlerName);
  // The label goes in last, so placeholder text inside a label stays literal instead of being
  // replaced by a later pass; the hex token cannot contain any.
  replace_all(script, "__TOKEN__", js_string(token));
  replace_all(script, "__LABEL__", js_string(label));
  return script;
}

bool is_app_url(std::string_view uri) { return uri.starts_with(kAppUrlPrefix); }

std::optional<BridgeMessage> accept_bridge_message(std::string_view message, std::string_view token,
                                                   std::string_view view_uri) {
  // An empty token refuses every message, and a view outside the app's address cannot call
  // commands whatever it sends.
  if (token.empty() || !is_app_url(view_uri)) return std::nullopt;
  auto read = parse_json_limited(message);
  if (!read || !read->is_object()) return std::nullopt;
  const nlohmann::json& parsed = *read;
  auto t = parsed.find("token");
  if (t == parsed.end() || !t->is_string() || t->get_ref<const std::string&>() != token) {
    return std::nullopt;
  }
  // A "piece" key decides the message kind before "cmd" is looked at. Its id must be a
  // non-negative integer: 3 is accepted, while 3.5 or "3" refuse the message.
  if (auto piece = parsed.find("piece"); piece != parsed.end()) {
    if (!piece->is_number_unsigned()) return std::nullopt;
    return NextPiece{piece->get<std::uint64_t>()};
  }
  auto cmd = parsed.find("cmd");
  auto args = parsed.find("args");
  if (cmd == parsed.end() || !cmd->is_string() || args == parsed.end() || !args->is_string()) {
    return std::nullopt;
  }
  BridgeCall call;
  call.cmd = cmd->get<std::string>();
  // Args arrive as JSON text inside the message, e.g. "args":"{\"path\":\"a.txt\"}", and are
  // parsed separately. Text that does not parse still yields a call, with null args and args_valid
  // false.
  auto call_args = parse_json_limited(args->get_ref<const std::string&>());
  call.args_valid = call_args.has_value();
  call.args = call_args ? std::move(*call_args) : nlohmann::json(nullptr);
  return call;
}

bool navigation_allowed(std::string_view uri, bool main_frame) {
  // The main frame is refused everything but the app's addresses; the scheme checks below apply
  // only to sub-frames.
  if (is_app_url(uri) || uri == kAppOrigin) return true;
  if (main_frame) return false;
  return uri.starts_with("about:") || uri.starts_with("data:") || uri.starts_with("blob:");
}

}  // namespace tavin::framework
