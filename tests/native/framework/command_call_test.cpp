/*
 * Checks CommandCall, which runs a command body and turns its CommandResult into one answer on the
 * request. Tracked counts its live instances in the global live, and WatchingRequest snapshots
 * that count when resolve is called. The first test therefore proves the result value is destroyed
 * before the answer leaves, both for a body run inline via run and for one run as a task via
 * spawn. The second covers the three failure paths and checks that no Tracked outlives them.
 */
#include "framework/command_call.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "tests/native/support/fake_app.hpp"
#include "tests/native/support/fake_request.hpp"

namespace tavin::framework {
namespace {

using tavin::testing::FakeApp;
using tavin::testing::FakeRequest;
using tavin::testing::Tasks;

// A reply record that counts its live copies.
std::atomic<int> live{0};

// Every constructor increments and the destructor decrements live, so live equals the number of
// Tracked objects in existence.
struct Tracked {
  std::string text;
  explicit Tracked(std::string t) : text(std::move(t)) { ++live; }
  Tracked(const Tracked& other) : text(other.text) { ++live; }
  Tracked(Tracked&& other) noexcept : text(std::move(other.text)) { ++live; }
  ~Tracked() { --live; }
};

// Lets CommandCall serialize a Tracked result, writing its text between quotes.
void append_json(std::string& out, const Tracked& value) { out += "\"" + value.text + "\""; }

// Notes how many records were still alive when the answer left.
class WatchingRequest : public FakeRequest {
 public:
  using FakeRequest::FakeRequest;
  void resolve(std::string json_text) override {
    // Read before forwarding, so the count reflects the moment the answer is handed over.
    alive_at_answer = live.load();
    FakeRequest::resolve(std::move(json_text));
  }
  // Stays -1 until resolve runs, so a missing answer cannot pass as zero live records.
  int alive_at_answer = -1;
};

// The bridge gives the heap back after a large reply: the body's result must be freed by then.
TEST(CommandCall, ResultIsGoneBeforeTheAnswerLeaves) {
  for (Tasks tasks : {Tasks::Immediate, Tasks::Threaded}) {
    auto app = std::make_unique<FakeApp>(tasks);
    auto request = std::make_shared<WatchingRequest>("read", nlohmann::json{{"path", "/a"}}, *app);
    CommandCall call(request);
    if (tasks == Tasks::Immediate) {
      // run pulls the listed argument path from the request's args {"path":"/a"} and passes it to
      // the body, giving "text of /a".
      call.run<std::string>({"path"}, [](const std::string& path) {
        return CommandResult<Tracked>(Tracked("text of " + path));
      });
    } else {
      call.spawn([] { return CommandResult<Tracked>(Tracked("from a task")); });
    }
    auto reply = request->wait();
    ASSERT_TRUE(reply.has_value());
    // The app is destroyed before the reply is inspected, so the reply must stand on its own.
    app.reset();
    EXPECT_TRUE(reply->ok);
    EXPECT_EQ(reply->json, tasks == Tasks::Immediate ? "\"text of /a\"" : "\"from a task\"");
    EXPECT_EQ(request->alive_at_answer, 0);
  }
}

TEST(CommandCall, FailuresAnswerAsBareStrings) {
  FakeApp app(Tasks::Immediate);
  struct Case {
    std::function<CommandResult<Tracked>()> body;
    std::string answer;
  };
  const Case cases[] = {
      {[] { return CommandResult<Tracked>(std::unexpected(CommandError{"no \"file\""})); },
       "err \"no \\\"file\\\"\""},
      {[]() -> CommandResult<Tracked> { throw std::runtime_error("broke"); }, "err \"broke\""},
      {[]() -> CommandResult<Tracked> { throw 7; }, "err \"command failed\""},
  };
  for (const auto& c : cases) {
    auto request = std::make_shared<FakeRequest>("read", nlohmann::json::object(), app);
    // Each failure becomes an err answer holding a JSON string: the CommandError's text with its
    // quotes escaped, the exception's what(), or a generic text for a thrown non-exception such as
    // 7.
    CommandCall(request).answer(c.body);
    EXPECT_EQ(request->answers(), std::vector<std::string>{c.answer});
  }
  EXPECT_EQ(live.load(), 0);
}

}  // namespace
}  // namespace tavin::framework
