#pragma once
// File helpers for the cookers: whole-file reads, writes that never leave a half file, content hashes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class CookFiles {
public:
    // Throws CookError naming the file.
    static std::string Read(const std::filesystem::path& path);
    // Writes beside the target and renames, so readers see the old or the new file, never a part.
    static void WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
    // FNV-1a, 64 bit: a cache key, not a checksum against tampering.
    static std::uint64_t Hash(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);
    static std::string Hex(std::uint64_t value);
};
