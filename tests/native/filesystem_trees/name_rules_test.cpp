/*
 * Checks the name rules that sort directory entries into env files, ignore files, hidden names,
 * archives and excluded extensions. It also checks how an extension is cut from a name, how an
 * extension set is lower-cased, and the Unicode lower-casing that the archive check relies on.
 * Each rule is tested against a table of names that must match and a table that must not.
 */
#include "base/name_rules.hpp"

#include <gtest/gtest.h>

#include <clocale>

#include "base/unicode_text.hpp"

namespace tavin {
namespace {

// Only ".env" alone or ".env" followed by a dot and more text is accepted. ".envrc" and ".env_"
// show that a longer word is rejected, and ".ENV" shows that case matters.
TEST(NameRules, EnvFileNames) {
  for (const char* yes : {".env", ".env.local", ".env.production", ".env.x"}) {
    EXPECT_TRUE(is_env_file_name(yes)) << yes;
  }
  for (const char* no : {".envrc", ".ENV", "env", ".env_", "x.env", ""}) {
    EXPECT_FALSE(is_env_file_name(no)) << no;
  }
}

// The accepted names include ".ai-rules" and ".gitignore_global" beside names ending in "ignore"
// after a dot. Upper-case forms, a bare "ignore" and a trailing ".bak" are all rejected.
TEST(NameRules, IgnoreFileNames) {
  for (const char* yes : {".gitignore", ".ai-rules", ".gitignore_global", ".duplicatiignore",
                          ".ignore", "build.ignore", "a.ignore", ".dockerignore"}) {
    EXPECT_TRUE(is_ignore_file(yes)) << yes;
  }
  for (const char* no : {".GITIGNORE", ".gitignore.bak", "ignore", "x.IGNORE", ".gitattributes"}) {
    EXPECT_FALSE(is_ignore_file(no)) << no;
  }
}

// A leading dot makes a name hidden unless the env or ignore rule accepts it. So ".envrc" and
// ".ENV" stay hidden, while the empty name and a name with only a trailing dot are not hidden.
TEST(NameRules, HiddenNamesSpareEnvAndIgnoreFiles) {
  for (const char* yes : {".git", ".DS_Store", ".envrc", ".ENV", ".", ".backup.zip"}) {
    EXPECT_TRUE(is_hidden_name(yes)) << yes;
  }
  for (const char* no : {"", "README.md", ".env", ".env.local", ".gitignore", "a.b."}) {
    EXPECT_FALSE(is_hidden_name(no)) << no;
  }
}

TEST(NameRules, ArchiveNamesByLowerCasedSuffix) {
  // The suffix is compared after full Unicode lower-casing under a UTF-8 locale. The rejected
  // non-ASCII cases show that a character which lower-cases to two, or extra text after the
  // suffix, spoils the match.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  for (const char* yes :
       {"a.zip", "A.ZIP", "x.tar.gz", "x.TGZ", "x.tar.BZ2", ".backup.zip", "\xC3\x84pfel.ZIP",
        "\xC3\xA9.zip", "\xC3\xA9\xC3\xA9.tar.GZ", "\xCE\xA3.TAR.BZ2"}) {
    EXPECT_TRUE(is_archive_name(yes)) << yes;
  }
  // U+0130 lower-cases to "i" and a combining dot.
  for (const char* no : {"x.tar", "x.gz", "x.bz2", "zip", "x.tar.xz", "x.zipx", "x.\xC4\xB0zip",
                         "x.z\xC4\xB0p", "x.zip\xC3\xA9"}) {
    EXPECT_FALSE(is_archive_name(no)) << no;
  }
}

TEST(NameRules, ExcludedExtensionsIgnoreCase) {
  // Extensions are given without their dot. ASCII case is ignored, but non-ASCII lookalikes and a
  // trailing space do not match, and "woff22" shows that the whole extension must match.
  for (const char* yes : {"o", "so", "7z", "MP3", "Exe", "woff2", "dylib", "DOCX", "dat"}) {
    EXPECT_TRUE(is_excluded_extension(yes)) << yes;
  }
  for (const char* no :
       {"", "md", "png", "tar", "woff3", "exe ", "woff22", "\xC3\x89XE", "\xEF\xBD\x85xe"}) {
    EXPECT_FALSE(is_excluded_extension(no)) << no;
  }
}

TEST(NameRules, ExtensionIsTheTextAfterTheLastDot) {
  struct Case {
    const char* name;
    std::optional<std::string_view> extension;
  };
  // "file." gives an empty extension, which is distinct from none. A dot-led name with no later
  // dot gives none, so a leading dot never starts an extension, while "..png" still gives "png".
  const Case cases[] = {
      {"README.md", "md"}, {"README.MD", "MD"},     {"notes.tar.gz", "gz"}, {".gitignore", {}},
      {".env", {}},        {".env.local", "local"}, {"Makefile", {}},       {"file.", ""},
      {"..png", "png"},    {"notes.txt~", "txt~"},  {"a b.c d", "c d"},
  };
  for (const Case& c : cases) EXPECT_EQ(name_extension(c.name), c.extension) << c.name;
}

TEST(NameRules, ExtensionSetIsLowerCasedAsGiven) {
  // The set is only lower-cased: a leading dot and the empty entry are kept as given, not stripped
  // or dropped.
  const ExtensionSet set = lowercase_extension_set({"MD", ".md", "", "Png"});
  EXPECT_EQ(set, (ExtensionSet{"md", ".md", "", "png"}));
}

TEST(UnicodeLowercase, FullMappingIndependentOfLocale) {
  // The cases run under a UTF-8 locale. "I" mapping to plain "i" and the one-to-two mapping show
  // that no locale tailoring applies.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"README.MD", "readme.md"},
      {"ÄPFEL", "äpfel"},
      {"ΣΑΣ", "σας"},  // final sigma
      {"ΣΑΣ ΜΑΣ", "σας μας"},
      {"ΣΑΣ.md", "σασ.md"},   // "." is case-ignorable, so a letter still follows
      {"İ", "i\xCC\x87"},     // one character becomes two
      {"I", "i"},             // no Turkish tailoring
      {"\xE2\x84\xAA", "k"},  // KELVIN SIGN
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(unicode_lowercase(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tavin
