#pragma once

#include <sys/stat.h>

#include <string>

// Thin errno-style wrappers used by the file commands. A path holding a NUL byte is refused with
// EINVAL (see path_has_nul), since the system would otherwise read it as a shorter, different path.
namespace tavin {

// 0 on success, else the errno value. Links followed.
int stat_path(const std::string& path, struct stat& st);
int lstat_path(const std::string& path, struct stat& st);

// The attributes can be read, links followed: a broken link does not exist.
bool path_exists(const std::string& path);

// The path names a folder, links followed.
bool is_directory_path(const std::string& path);

// The system's text for an errno value ("No such file or directory").
std::string error_text(int error);

}  // namespace tavin
