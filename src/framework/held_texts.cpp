/*
 * Cuts text into UTF-8-safe pieces and keeps the unsent rest of each large text in a map keyed by
 * an increasing id, together with its owner, offset and last request time. start sends a small
 * text whole, or the first piece of a large one; next sends the following piece only to the same
 * owner; drop and expire erase entries.
 */
#include "framework/held_texts.hpp"

#include <algorithm>

namespace tavin::framework {

namespace {

bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::size_t text_piece_end(std::string_view text, std::size_t start, std::size_t most) {
  if (start >= text.size()) return text.size();
  const std::size_t end = start + std::min(most, text.size() - start);
  std::size_t cut = end;
  while (cut > start && cut < text.size() && continues_character(text[cut])) --cut;
  if (cut > start) return cut;
  // Not even one character fits: the piece is that character.
  cut = start + 1;
  while (cut < text.size() && continues_character(text[cut])) ++cut;
  return cut;
}

void HeldTexts::start(const std::string& owner, std::string text, std::int64_t now_micros,
                      const Send& send) {
  // A text that fits in one piece gets no id, and nothing is kept for it.
  if (text.size() <= piece_bytes_) {
    send(text, std::nullopt);
    return;
  }
  const std::uint64_t id = next_id_++;
  Held& held = texts_[id];
  held.owner = owner;
  held.text = std::move(text);
  held.last_asked = now_micros;
  // The first piece can already be the whole text when one character is longer than piece_bytes_,
  // e.g. a 3-byte "€" with pieces of 2 bytes.
  if (send_piece(id, held, send)) texts_.erase(id);
}

bool HeldTexts::next(const std::string& owner, std::uint64_t id, std::int64_t now_micros,
                     const Send& send) {
  auto it = texts_.find(id);
  // The owner check stops one window from taking the pieces of another window's text.
  if (it == texts_.end() || it->second.owner != owner) return false;
  it->second.last_asked = now_micros;
  if (send_piece(id, it->second, send)) texts_.erase(it);
  return true;
}

bool HeldTexts::send_piece(std::uint64_t id, Held& held, const Send& send) const {
  const std::string_view text = held.text;
  const std::size_t end = text_piece_end(text, held.offset, piece_bytes_);
  const bool last = end >= text.size();
  const std::size_t offset = held.offset;
  // The offset moves before send is called, so the next call starts where this piece ends.
  held.offset = end;
  send(text.substr(offset, end - offset), last ? std::nullopt : std::optional(id));
  return last;
}

bool HeldTexts::drop(const std::string& owner) {
  return 0 != std::erase_if(texts_, [&](const auto& entry) { return entry.second.owner == owner; });
}

bool HeldTexts::expire(std::int64_t now_micros, std::int64_t idle_micros) {
  return 0 != std::erase_if(texts_, [&](const auto& entry) {
           // E.g. last asked at 0 and now 60,000,000 with the default idle time: the text is let
           // go.
           return now_micros - entry.second.last_asked >= idle_micros;
         });
}

}  // namespace tavin::framework
