#pragma once

#include <expected>
#include <string>

namespace tavin {

// The shared temporary folder: TMPDIR when set and not empty, else /tmp.
std::string temporary_folder();

// The folder that holds every extraction folder: `tavin-archives` in the temporary folder.
std::string archives_folder();

// The extraction folder of an archive path: the archives folder joined with the SipHash-1-3
// (keys 0 and 0) of the path text, in lower-case hexadecimal without padding.
std::string extraction_folder_for(const std::string& archivePath);

// Creates the archives folder (and any missing folder above it) with mode 0700, or checks that
// the one present is a real folder owned by this user. Gives the reason on failure.
std::expected<void, std::string> prepare_archives_folder();

// Deletes a folder and everything in it, ignoring any failure.
void remove_folder_quietly(const std::string& path);

}  // namespace tavin
