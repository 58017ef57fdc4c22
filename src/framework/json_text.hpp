#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavin::framework {

// Appends a JSON string literal, written as the JSON library's compact dump writes it: \" \\ \b
// \f \n \r \t, other control characters as \u00xx, everything else as its UTF-8 bytes;
// ill-formed UTF-8 is replaced by U+FFFD. For large replies that must not be copied into a JSON
// value first.
void append_json_string(std::string& out, std::string_view text);

// The same escaping for text known to be valid UTF-8, without the quotes, for writers that put
// many short strings into one buffer of their own: the size it takes, and writing it at `out`
// (which has room for that size); returns the end of what was written.
std::size_t json_escaped_size(std::string_view text);
char* write_json_escaped(char* out, std::string_view text);

}  // namespace tavin::framework
