/*
 * Turns page requests into window, webview, event and app operations. Each add_* helper fills the
 * plugin's command map with handlers keyed "plugin:<namespace>|<command>". Each handler parses its
 * named arguments through CommandCall, finds the target window on the AppHandle and turns
 * WindowResult failures into command errors. One PageCloseRequests set is shared by the
 * listen/unlisten handlers, the managed state and the page_takes_close hook, so a page listening
 * for kCloseRequestedEvent decides whether its window waits for it. New webview windows are placed
 * by a cascade whose last position lives in state held by the create command.
 */
#include "framework/plugins/core_commands.hpp"

#include <atomic>
#include <optional>
#include <tuple>
#include <utility>

#include "framework/app_context.hpp"
#include "framework/app_handle.hpp"
#include "framework/bridge.hpp"
#include "framework/command_call.hpp"
#include "framework/window.hpp"
#include "framework/window_placement.hpp"

namespace tavin::framework::plugins {

// Adding a label already present or removing one that is absent leaves the set unchanged. The set
// keeps no count, so one unlisten clears a label however many listens came before it.
void PageCloseRequests::set(const std::string& label, bool wanted) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (wanted) {
    labels_.insert(label);
  } else {
    labels_.erase(label);
  }
}

// Takes the same lock as set, so a call here sees the set either before or after a concurrent
// change, never midway.
bool PageCloseRequests::wanted(const std::string& label) {
  std::lock_guard<std::mutex> lock(mutex_);
  return labels_.count(label) != 0;
}

namespace {

using nlohmann::json;
using OptionalString = std::optional<std::string>;
using Reply = nlohmann::ordered_json;  // keys in the order written

// The fields of the "options" argument of create_webview_window. Every field but label may be left
// out, and keys not listed here are ignored.
struct WebviewOptions {
  std::string label;
  std::optional<std::string> title, url;
  std::optional<double> width, height, min_width, min_height;
  std::optional<bool> decorations, visible;
};

}  // namespace
}  // namespace tavin::framework::plugins

template <>
struct tavin::framework::JsonReader<tavin::framework::plugins::WebviewOptions> {
  static std::expected<tavin::framework::plugins::WebviewOptions, std::string> read(
      const nlohmann::json& value) {
    tavin::framework::plugins::WebviewOptions out;
    if (!value.is_object()) return std::unexpected(invalid_type(value, "struct WebviewOptions"));
    auto label = value.find("label");
    // "label" is the only required key. If it is absent or not a string, the whole options object
    // is rejected before any other field is read.
    if (label == value.end()) return std::unexpected(missing_field("label"));
    auto l = JsonReader<std::string>::read(*label);
    if (!l) return std::unexpected(l.error());
    out.label = *l;
    std::optional<std::string> error;
    // Reads one optional key into its std::optional member, taking the value type from the member.
    // After the first failure the later keys are skipped, so the error reported is for the first
    // bad field in the order below.
    auto field = [&](const char* key, auto& into) {
      using T = typename std::decay_t<decltype(into)>::value_type;
      if (error) return;
      auto it = value.find(key);
      if (it == value.end()) return;
      auto read = JsonReader<std::optional<T>>::read(*it);
      if (!read) {
        error = read.error();
      } else {
        into = *read;
      }
    };
    field("title", out.title);
    field("url", out.url);
    field("width", out.width);
    field("height", out.height);
    // The camelCase keys minWidth and minHeight fill the snake_case members.
    field("minWidth", out.min_width);
    field("minHeight", out.min_height);
    field("decorations", out.decorations);
    field("visible", out.visible);
    if (error) return std::unexpected(*error);
    return out;
  }
};

namespace tavin::framework::plugins {

namespace {

// The window the call names with "label", the calling one when none is given.
CommandResult<Window*> target(CommandCall& c, const OptionalString& label) {
  // When label is absent, the calling window's own label is used, so a page controls its own
  // window by default.
  std::string wanted = label.value_or(std::string(c.request().window_label()));
  Window* window = c.app().get_window(wanted);
  if (window == nullptr) return command_error("window not found");
  return window;
}

template <class T>
CommandResult<T> result(WindowResult<T> r) {
  if (!r) return command_error(r.error());
  if constexpr (std::is_void_v<T>) {
    return {};
  } else {
    return std::move(*r);
  }
}

using Action = WindowResult<void> (Window::*)();

// Registers "plugin:window|<name>" as a call to a parameterless Window member on the window named
// by label, or on the caller. For example, "show" calls Window::show.
void window_action(std::map<std::string, PluginCommand>& commands, const char* name,
                   Action action) {
  commands[std::string("plugin:window|") + name] = [action](const auto& r) {
    CommandCall c(r);
    c.run<OptionalString>({"label"}, [&](const OptionalString& label) -> CommandResult<void> {
      auto w = target(c, label);
      if (!w) return std::unexpected(w.error());
      return result(((*w)->*action)());
    });
  };
}

// Same shape as window_action, but the query builds the JSON reply from the window that was found.
template <class F>
void window_query(std::map<std::string, PluginCommand>& commands, const char* name, F query) {
  commands[std::string("plugin:window|") + name] = [query](const auto& r) {
    CommandCall c(r);
    c.run<OptionalString>({"label"}, [&](const OptionalString& label) -> CommandResult<Reply> {
      auto w = target(c, label);
      if (!w) return std::unexpected(w.error());
      return query(**w);
    });
  };
}

CommandResult<Reply> size_json(WindowResult<PhysicalSize> size) {
  if (!size) return command_error(size.error());
  // Reply keeps insertion order, so the page receives width before height.
  return Reply{{"width", size->width}, {"height", size->height}};
}

CommandResult<Reply> position_json(WindowResult<PhysicalPosition> position) {
  if (!position) return command_error(position.error());
  // The page receives x before y.
  return Reply{{"x", position->x}, {"y", position->y}};
}

// Accepts only non-empty names made of ASCII letters, digits and the characters - / : _. For
// example, "app:ready" passes, while "app ready" and "" fail.
bool valid_event_name(std::string_view name) {
  if (name.empty()) return false;
  for (char ch : name) {
    bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
              ch == '-' || ch == '/' || ch == ':' || ch == '_';
    if (!ok) return false;
  }
  return true;
}

// A page path for a new window: relative, or under the app's own address.
std::optional<std::string> page_path(const std::optional<std::string>& url) {
  // No url, or an empty one, opens index.html.
  if (!url || url->empty()) return std::string("index.html");
  std::string_view u = *url;
  // An address under kAppUrlPrefix keeps only the part after the prefix.
  if (u.starts_with(kAppUrlPrefix)) return std::string(u.substr(kAppUrlPrefix.size()));
  if (u.find("://") != std::string_view::npos || u.starts_with("//")) return std::nullopt;
  auto colon = u.find(':');
  // A colon that comes before any / ? or # marks a scheme, so "mailto:a" is refused.
  // "p.html?t=1:2" passes, because its colon comes after the ?.
  if (colon != std::string_view::npos && u.find_first_of("/?#") > colon) return std::nullopt;
  while (u.starts_with("/")) u.remove_prefix(1);
  // Leading slashes are stripped, so "/docs/a.html" becomes "docs/a.html" and "/" becomes
  // index.html.
  return std::string(u.empty() ? "index.html" : u);
}

void add_window_commands(Plugin& plugin) {
  auto& m = plugin.commands;
  window_action(m, "show", &Window::show);
  window_action(m, "close", &Window::close);
  window_action(m, "minimize", &Window::minimize);
  window_action(m, "maximize", &Window::maximize);
  window_action(m, "unmaximize", &Window::unmaximize);
  window_action(m, "center", &Window::center);
  window_action(m, "set_focus", &Window::set_focus);
  window_action(m, "start_dragging", &Window::start_dragging);
  window_action(m, "hide", &Window::hide);
  // Reads the current state first and then calls the opposite action. If the state cannot be read,
  // that error is returned and the window is left unchanged.
  m["plugin:window|toggle_maximize"] = [](const auto& r) {
    CommandCall c(r);
    c.run<OptionalString>({"label"}, [&](const OptionalString& label) -> CommandResult<void> {
      auto w = target(c, label);
      if (!w) return std::unexpected(w.error());
      auto maximized = (*w)->is_maximized();
      if (!maximized) return command_error(maximized.error());
      return result(*maximized ? (*w)->unmaximize() : (*w)->maximize());
    });
  };
  // Stores a copy of the same handler, so both command names behave alike.
  m["plugin:window|internal_toggle_maximize"] = m["plugin:window|toggle_maximize"];
  m["plugin:window|set_size"] = [](const auto& r) {
    CommandCall c(r);
    // width and height are required numbers; label is optional.
    c.run<OptionalString, double, double>(
        {"label", "width", "height"},
        [&](const OptionalString& label, double width, double height) -> CommandResult<void> {
          auto w = target(c, label);
          if (!w) return std::unexpected(w.error());
          return result((*w)->set_inner_size({width, height}));
        });
  };
  // The booleans and the scale factor are sent back as plain JSON values.
  window_query(m, "is_maximized", [](Window& w) -> CommandResult<Reply> {
    auto v = w.is_maximized();
    if (!v) return command_error(v.error());
    return Reply(*v);
  });
  window_query(m, "is_visible", [](Window& w) -> CommandResult<Reply> {
    auto v = w.is_visible();
    if (!v) return command_error(v.error());
    return Reply(*v);
  });
  window_query(m, "scale_factor", [](Window& w) -> CommandResult<Reply> {
    auto v = w.scale_factor();
    if (!v) return command_error(v.error());
    return Reply(*v);
  });
  // The windows are undecorated: the outer rectangle is the client area.
  window_query(m, "inner_size", [](Window& w) { return size_json(w.inner_size()); });
  window_query(m, "outer_size", [](Window& w) { return size_json(w.inner_size()); });
  window_query(m, "inner_position", [](Window& w) { return position_json(w.outer_position()); });
  window_query(m, "outer_position", [](Window& w) { return position_json(w.outer_position()); });
}

// Left to itself the window layer puts a new window at the screen's corner. New windows cascade:
// each steps down and right of the last one opened while that one is open, else of the shown,
// unmaximized window that opens it, and starts again at the work area's corner when a step
// would leave it. Any other is centred.
struct LastOpened {
  // The label of the window this cascade placed last, with the logical place it was given. An
  // empty label means there is none.
  std::string label;
  int x = 0;
  int y = 0;
};

// The logical place of a shown, unmaximized window.
std::optional<std::pair<int, int>> shown_place(Window& window) {
  auto visible = window.is_visible();
  auto maximized = window.is_maximized();
  auto position = window.outer_position();
  auto scale = window.scale_factor();
  // All four queries run first. A failed query, a hidden or maximized window, or a scale of zero
  // or below gives nullopt; the scale check also keeps the division below defined.
  if (!visible || !*visible || !maximized || *maximized || !position || !scale || *scale <= 0) {
    return std::nullopt;
  }
  // Converts physical to logical and truncates: (300, 150) at scale 1.5 gives (200, 100).
  return std::pair{static_cast<int>(position->x / *scale), static_cast<int>(position->y / *scale)};
}

void place_new_window(WindowSpec& spec, AppHandle& app, Window* opener, LastOpened& last) {
  constexpr int kStep = 32;
  // The last window counts only while it can still be found by its label. Once it is closed, the
  // opener is tried instead.
  Window* from = last.label.empty() ? nullptr : app.get_window(last.label);
  int x = last.x;
  int y = last.y;
  if (from != nullptr) {
    // Where it is now once it shows; until then where it was put.
    if (auto place = shown_place(*from)) std::tie(x, y) = *place;
  } else if (opener != nullptr) {
    if (auto place = shown_place(*opener)) {
      from = opener;
      std::tie(x, y) = *place;
    }
  }
  // When neither window is usable, the new window is centred and the cascade forgets its last
  // window, so the next one starts from its own opener.
  if (from == nullptr) {
    spec.center = true;
    last = {};
    return;
  }
  auto area = from->work_area();
  // Without a work area the step is applied as is: from (100, 50) the new window goes to (132,
  // 82).
  ScreenRect next{x + kStep, y + kStep, 0, 0};
  if (area) {
    // The page's size, whatever it is (1e12, say), as the window will take it.
    const ScreenRect size = fit_size(spec.width, spec.height, 1, 1, *area, 1);
    next = cascade_from(x, y, size.width, size.height, *area, kStep);
  }
  spec.x = next.x;
  spec.y = next.y;
  // Recorded so that the next window steps from this one.
  last = {spec.label, next.x, next.y};
}

void add_webview_commands(Plugin& plugin) {
  // Shared by every call of the command, so the cascade carries across calls for as long as the
  // plugin lives.
  auto last = std::make_shared<LastOpened>();
  plugin.commands["plugin:webview|create_webview_window"] = [last](const auto& r) {
    CommandCall c(r);
    c.run<WebviewOptions>({"options"}, [&](const WebviewOptions& o) -> CommandResult<void> {
      auto path = page_path(o.url);
      if (!path) return command_error("a window can only show the app's own pages");
      WindowSpec spec;
      spec.label = o.label;
      spec.url = *path;
      if (o.title) spec.title = *o.title;
      if (o.width) spec.width = *o.width;
      if (o.height) spec.height = *o.height;
      spec.min_width = o.min_width;
      spec.min_height = o.min_height;
      if (o.decorations) spec.decorations = *o.decorations;
      if (o.visible) spec.visible = *o.visible;
      // Placement works on a copy, which is stored back only after the window is created. A window
      // that fails to be created therefore leaves the cascade where it was.
      LastOpened placed = *last;
      // The opener is the calling window, or null when it is not found.
      place_new_window(spec, c.app(), c.app().get_window(std::string(c.request().window_label())),
                       placed);
      auto created = c.app().create_window(spec);
      if (!created) return command_error(created.error());
      *last = placed;
      return {};
    });
  };
}

void add_event_commands(Plugin& plugin, std::shared_ptr<PageCloseRequests> close_requests) {
  auto& m = plugin.commands;
  m["plugin:event|emit"] = [](const auto& r) {
    CommandCall c(r);
    auto args = c.args<std::string>({"event"});
    if (!args) return;
    const std::string& event = std::get<0>(*args);
    if (!valid_event_name(event)) return c.reject_with("invalid event name " + event);
    const json& all = r->args();
    // Without a "payload" key the event carries null.
    c.app().emit(event, all.contains("payload") ? all["payload"] : json(nullptr));
    // The call always resolves with the JSON text null once the event is sent.
    r->resolve("null");
  };
  m["plugin:event|emit_to"] = [](const auto& r) {
    CommandCall c(r);
    auto args = c.args<std::string, std::string>({"target", "event"});
    if (!args) return;
    auto& [target_label, event] = *args;
    if (!valid_event_name(event)) return c.reject_with("invalid event name " + event);
    const json& all = r->args();
    // An unknown target label is not an error: nothing is sent and the call still resolves.
    if (Window* w = c.app().get_window(target_label)) {
      w->emit(event, all.contains("payload") ? all["payload"] : json(nullptr));
    }
    r->resolve("null");
  };
  // Ids start at 1 and are shared by listen calls from every window; the atomic increment keeps
  // them distinct.
  auto next_id = std::make_shared<std::atomic<std::uint64_t>>(1);
  auto subscribe = [close_requests, next_id](const std::shared_ptr<CommandRequest>& r,
                                             bool wanted) {
    CommandCall c(r);
    auto args = c.args<std::string, OptionalString>({"event", "label"});
    if (!args) return;
    auto& [event, label] = *args;
    if (!valid_event_name(event)) return c.reject_with("invalid event name " + event);
    // Only the close-requested event changes PageCloseRequests. label names the window whose close
    // the page takes over, and defaults to the calling window.
    if (event == kCloseRequestedEvent) {
      close_requests->set(label.value_or(std::string(r->window_label())), wanted);
    }
    // listen answers with the new id as JSON number text and unlisten answers null. The id a page
    // gives to unlisten is not read.
    r->resolve(wanted ? std::to_string((*next_id)++) : "null");
  };
  m["plugin:event|listen"] = [subscribe](const auto& r) { subscribe(r, true); };
  m["plugin:event|unlisten"] = [subscribe](const auto& r) { subscribe(r, false); };
}

void add_app_commands(Plugin& plugin) {
  using Field = std::string (*)(const AppContext&);
  // Registers "plugin:app|<name>" to return one string field of the AppContext. The captureless
  // lambdas below convert to the Field function pointer.
  auto add = [&](const char* name, Field field) {
    plugin.commands[std::string("plugin:app|") + name] = [field](const auto& r) {
      CommandCall c(r);
      c.run<>({}, [&]() -> CommandResult<std::string> {
        const AppContext* context = c.app().context();
        if (context == nullptr) return command_error("no application context");
        return field(*context);
      });
    };
  };
  add("version", [](const AppContext& ctx) { return ctx.config.version; });
  add("name", [](const AppContext& ctx) { return ctx.package_info.name; });
  add("identifier", [](const AppContext& ctx) { return ctx.config.identifier; });
}

}  // namespace

void forward_window_event(Window& window, const WindowEvent& event) {
  // Only the Resized and Moved kinds reach the page; every other kind is dropped.
  if (event.kind == WindowEvent::Kind::Resized) {
    window.emit(kResizedEvent, json{{"width", event.size.width}, {"height", event.size.height}});
  } else if (event.kind == WindowEvent::Kind::Moved) {
    window.emit(kMovedEvent, json{{"x", event.position.x}, {"y", event.position.y}});
  }
}

Plugin core_plugin() {
  Plugin plugin;
  plugin.name = "core";
  // One set shared by the listen handlers, the managed state and the close hook, which is how a
  // page's listen reaches the window layer.
  auto close_requests = std::make_shared<PageCloseRequests>();
  add_window_commands(plugin);
  add_webview_commands(plugin);
  add_event_commands(plugin, close_requests);
  add_app_commands(plugin);
  plugin.register_state = [close_requests](StateStore& states) { states.manage(close_requests); };
  plugin.window_hooks.page_takes_close = [close_requests](const std::string& label) {
    return close_requests->wanted(label);
  };
  return plugin;
}

}  // namespace tavin::framework::plugins
