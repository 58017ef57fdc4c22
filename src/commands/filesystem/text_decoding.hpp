#pragma once

#include <string>
#include <string_view>

namespace tavin {

// 16-bit units taken two bytes at a time (a trailing odd byte ignored); surrogate pairs joined,
// unpaired surrogates become U+FFFD. The result is UTF-8.
std::string decode_utf16be_units(std::string_view bytes);
std::string decode_utf16le_units(std::string_view bytes);

// A file's text: UTF-16 after an FE FF or FF FE mark (the mark dropped), else UTF-8 with
// ill-formed parts replaced (a UTF-8 mark stays as U+FEFF). Valid UTF-8 is moved, not copied.
std::string decode_file_text(std::string bytes);

}  // namespace tavin
