#pragma once

#include <cstdint>
#include <string>

#include "framework/held_texts.hpp"

typedef struct _WebKitScriptMessageReply WebKitScriptMessageReply;
typedef struct _JSCContext JSCContext;

namespace tavin::framework::gtk {

// Text values sent to the pages, a large one in pieces the page asks for one after another, so
// that no one step holds its thread for long. Main thread only. Each call answers the reply and
// releases it and the context.
class TextPieces {
 public:
  TextPieces() = default;
  ~TextPieces();
  TextPieces(const TextPieces&) = delete;
  TextPieces& operator=(const TextPieces&) = delete;

  // Sends `text` to the page of the window `label`: whole, or its first piece as { text, more }.
  void send(const std::string& label, WebKitScriptMessageReply* reply, JSCContext* js,
            std::string text);
  // Sends the next piece of text `id`; rejects when that window holds no such text.
  void send_next(const std::string& label, std::uint64_t id, WebKitScriptMessageReply* reply,
                 JSCContext* js);
  // The window's page went away (or the window itself): its texts are let go.
  void drop(const std::string& label);

 private:
  // Checks now and then for texts that no page asks for any more, while any are held.
  void watch_idle();

  HeldTexts held_;
  unsigned idle_timer_ = 0;
};

}  // namespace tavin::framework::gtk
