/*
 * Gives plugin tests a fake app whose context carries the default capability resolved from the
 * built-in permission manifests. Commands are called directly with a window label, and the test
 * waits for their single reply.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/capability.hpp"
#include "config/permission_manifests.hpp"
#include "framework/plugin.hpp"
#include "tests/native/support/fake_app.hpp"
#include "tests/native/support/fake_request.hpp"

namespace tavin::testing {

// Calls plugin commands as the framework does after the access check, from a window label.
class PluginTest : public ::testing::Test {
 protected:
  // Dereferencing the resolved capability assumes resolution succeeds. Plugin scope checks then
  // see the grants built from the manifests.
  PluginTest() {
    framework::AppContext ctx;
    ctx.config.version = "1.0.2";
    ctx.config.identifier = "com.brenk.tavin";
    ctx.package_info.name = "tavin";
    ctx.access.capability =
        *config::resolve_default_capability(config::build_permission_manifests());
    app_.context_ = std::move(ctx);
  }

  Reply call(const framework::Plugin& plugin, const std::string& name, nlohmann::json args,
             const std::string& label = "main") {
    auto it = plugin.commands.find(name);
    EXPECT_NE(it, plugin.commands.end()) << name;
    // An unknown command has already failed the test; returning an empty failed reply lets the
    // caller continue.
    if (it == plugin.commands.end()) return {false, ""};
    auto request = std::make_shared<FakeRequest>(name, std::move(args), app_, false, label);
    it->second(request);
    // Waits at most five seconds; no reply becomes a failure carrying "no answer".
    auto reply = request->wait(std::chrono::seconds(5));
    EXPECT_EQ(request->answers().size(), 1u) << name;
    return reply.value_or(Reply{false, "no answer"});
  }

  // Wraps text as a JSON string literal to match reply bodies, e.g. text("a") gives "\"a\"".
  static std::string text(const std::string& s) { return nlohmann::json(s).dump(); }

  FakeApp app_;
};

}  // namespace tavin::testing
