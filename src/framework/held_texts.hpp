#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavin::framework {

// A text value goes to the page in pieces of at most this many bytes. The web view copies and
// hands over one reply in a single step on the window's thread and then on the page's, some 10 ms
// a MiB all told: a whole 20 MB file held every frame for a quarter of a second.
inline constexpr std::size_t kTextPieceBytes = std::size_t(2) << 20;
// A text whose page stopped asking for its pieces this long ago is let go.
inline constexpr std::int64_t kHeldTextIdleMicros = 60'000'000;

// Where the piece of valid UTF-8 that starts at `start` ends: at most `most` bytes on, never
// inside a character (at least one character on when `most` is smaller than it).
std::size_t text_piece_end(std::string_view text, std::size_t start, std::size_t most);

// The text values whose pieces a page has still to take, each kept for the window that asked
// for it. Used from one thread only.
class HeldTexts {
 public:
  // Gets a piece and, while more are held, the number the page asks for the next one by.
  using Send = std::function<void(std::string_view piece, std::optional<std::uint64_t> more)>;

  explicit HeldTexts(std::size_t piece_bytes = kTextPieceBytes) : piece_bytes_(piece_bytes) {}

  // Sends the first piece of `text` for `owner`, keeping the rest when there is more.
  void start(const std::string& owner, std::string text, std::int64_t now_micros, const Send& send);
  // Sends the next piece of text `id` of `owner`, letting the text go after its last; false
  // (nothing sent) when no such text is held for that owner.
  bool next(const std::string& owner, std::uint64_t id, std::int64_t now_micros, const Send& send);
  // Lets go every text of `owner` (its page went away); true when it held any.
  bool drop(const std::string& owner);
  // Lets go the texts not asked for since `idle_micros` before `now_micros`; true when any went.
  bool expire(std::int64_t now_micros, std::int64_t idle_micros = kHeldTextIdleMicros);

  bool empty() const { return texts_.empty(); }

 private:
  struct Held {
    std::string owner;
    std::string text;
    std::size_t offset = 0;
    std::int64_t last_asked = 0;
  };
  // Sends the piece at the text's offset and moves past it; true when it was the last.
  bool send_piece(std::uint64_t id, Held& held, const Send& send) const;

  std::size_t piece_bytes_;
  std::uint64_t next_id_ = 1;
  std::map<std::uint64_t, Held> texts_;
};

}  // namespace tavin::framework
