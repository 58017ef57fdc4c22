/*
 * Checks HeldTexts, which holds long reply texts per window and hands them out in pieces of at
 * most a fixed byte size. text_piece_end places each cut so that no UTF-8 character is split.
 * start sends the first piece along with an id when more remain. Each next call for that window
 * and id sends the following piece, with an id until the last. drop releases a window's texts and
 * expire releases texts idle too long. take_all drives this loop the way a page would.
 */
#include "framework/held_texts.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/utf8.hpp"

namespace tavin::framework {
namespace {

// Eight-byte pieces keep every case small enough to count by hand.
constexpr std::size_t kPiece = 8;

struct Sent {
  std::vector<std::string> pieces;
  std::optional<std::uint64_t> more;
  HeldTexts::Send send() {
    // Appends each piece and keeps the latest id; when the sender passes none, more becomes empty
    // and take_all stops.
    return [this](std::string_view piece, std::optional<std::uint64_t> next) {
      pieces.emplace_back(piece);
      more = next;
    };
  }
};

// Takes every piece of `text` as a page would: the first with the reply, the rest one by one.
Sent take_all(HeldTexts& held, const std::string& text) {
  Sent sent;
  held.start("main", text, 0, sent.send());
  while (sent.more) {
    const std::uint64_t id = *sent.more;
    // A refused next also ends the loop, so take_all cannot spin on an id that is never served.
    if (!held.next("main", id, 0, sent.send())) break;
  }
  return sent;
}

TEST(TextPieceEnd, NeverCutsACharacter) {
  // end is where a piece stops: most bytes past start, moved back to the start of any character
  // the cut would split, so "abc\xC3\xA9z" with most 4 ends at 3. A first character longer than
  // most is taken whole, which is why one case ends at 4.
  struct Case {
    const char* what;
    std::string text;
    std::size_t start, most, end;
  } cases[] = {
      {"ASCII at the size", "abcdefghij", 0, 4, 4},
      {"the rest when shorter", "abc", 1, 8, 3},
      {"at the end", "abc", 3, 8, 3},
      {"two-byte character across the cut", "abc\xC3\xA9z", 0, 4, 3},
      {"two-byte character ending at the cut", "ab\xC3\xA9z", 0, 4, 4},
      {"three-byte character across the cut", "a\xE2\x82\xACz", 0, 3, 1},
      {"four-byte character across the cut", "ab\xF0\x9F\x98\x80", 0, 5, 2},
      {"one character longer than a piece", "\xF0\x9F\x98\x80z", 0, 2, 4},
      {"a later piece", "ab\xC3\xA9\xC3\xA9", 2, 3, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_piece_end(c.text, c.start, c.most), c.end) << c.what;
  }
}

TEST(HeldTexts, PiecesJoinToTheExactText) {
  const std::string euro = "\xE2\x82\xAC";
  const std::string smile = "\xF0\x9F\x98\x80";
  // pieces counts what take_all receives: an empty text still yields one empty piece; the marked
  // text is 3 + 9 = 12 bytes, sent as 8 then 4; five four-byte characters are 20 bytes, taken two
  // per piece as 8, 8, 4.
  struct Case {
    const char* what;
    std::string text;
    std::size_t pieces;
  } cases[] = {
      {"empty", "", 1},
      {"exactly one piece", std::string(kPiece, 'a'), 1},
      {"one byte over a piece", std::string(kPiece + 1, 'a'), 2},
      {"a mark, line feeds with returns",
       "\xEF\xBB\xBF"
       "a\r\nb\r\n"
       "c\r\n",
       2},
      {"characters across the cuts", "abcdefg" + euro + "bcdef" + smile + "abcdef" + euro, 4},
      {"only four-byte characters", smile + smile + smile + smile + smile, 3},
  };
  for (const auto& c : cases) {
    HeldTexts held(kPiece);
    Sent sent = take_all(held, c.text);
    std::string joined;
    for (const auto& piece : sent.pieces) {
      EXPECT_LE(piece.size(), kPiece) << c.what;
      EXPECT_TRUE(is_valid_utf8(piece)) << c.what;
      joined += piece;
    }
    EXPECT_EQ(joined, c.text) << c.what;
    EXPECT_EQ(sent.pieces.size(), c.pieces) << c.what;
    EXPECT_FALSE(sent.more) << c.what;
    EXPECT_TRUE(held.empty()) << c.what << ": the text is let go after its last piece";
  }
}

TEST(HeldTexts, APieceGoesOnlyToItsWindowAndOnlyOnce) {
  HeldTexts held(kPiece);
  Sent first;
  // 24 bytes: the first piece goes out with start, leaving two to ask for.
  held.start("main", std::string(3 * kPiece, 'x'), 0, first.send());
  ASSERT_TRUE(first.more);
  const std::uint64_t id = *first.more;
  Sent other;
  // The id is refused from another window, a different id is refused, and neither refusal sends
  // anything.
  EXPECT_FALSE(held.next("tavin-2", id, 0, other.send()));
  EXPECT_FALSE(held.next("main", id + 1, 0, other.send()));
  EXPECT_TRUE(other.pieces.empty());

  Sent rest;
  EXPECT_TRUE(held.next("main", id, 0, rest.send()));
  // The same id serves each later piece, so it names the held text, not a single piece.
  EXPECT_TRUE(held.next("main", id, 0, rest.send()));
  EXPECT_FALSE(rest.more);
  EXPECT_FALSE(held.next("main", id, 0, rest.send())) << "asked for past its end";
  EXPECT_EQ(rest.pieces.size(), 2u);
}

TEST(HeldTexts, TextsOfAGonePageOrNotAskedForAreLetGo) {
  HeldTexts held(kPiece);
  const std::string text(3 * kPiece, 'x');
  Sent main, other;
  held.start("main", text, 0, main.send());
  held.start("tavin-2", text, 0, other.send());

  // drop reports whether the window held any text; the second call finds none.
  EXPECT_TRUE(held.drop("main"));
  EXPECT_FALSE(held.drop("main"));
  EXPECT_FALSE(held.next("main", *main.more, 0, main.send()));
  EXPECT_FALSE(held.empty()) << "another window's text stays";

  // Each piece asked for starts the idle time again.
  const std::int64_t idle = 1000;
  // Asked at 900, so the idle clock restarts there: at 1500 only 600 have passed, while at 1900
  // exactly 1000 have, which is enough to expire.
  EXPECT_TRUE(held.next("tavin-2", *other.more, 900, other.send()));
  EXPECT_FALSE(held.expire(1500, idle));
  EXPECT_TRUE(held.expire(1900, idle));
  EXPECT_TRUE(held.empty());
  EXPECT_FALSE(held.next("tavin-2", *other.more, 1900, other.send()));
}

}  // namespace
}  // namespace tavin::framework
