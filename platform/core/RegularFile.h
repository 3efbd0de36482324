#pragma once
// The game opens only regular files it reads or writes itself: a FIFO blocks an open or a read until
// another process comes, and a device or a socket is not a file the game made.
#include <filesystem>
#include <string>

namespace RegularFile {
// Empty when `path` is a regular file (or a link to one) or nothing; else what stands there, as
// "a FIFO", "a folder", "a device" or "a socket".
std::string WhatElse(const std::filesystem::path& path);
}  // namespace RegularFile
