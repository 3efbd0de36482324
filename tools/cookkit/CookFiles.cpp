/*
 * Reads and writes whole files for the cookers and turns failures into CookError; it also makes
 * the hashes and their text form.
 */
#include "tools/cookkit/CookFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "tools/cookkit/CookError.h"

std::string CookFiles::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CookError("read", path.string(), std::strerror(errno));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw CookError("read", path.string(), "read error");
    return std::move(bytes).str();
}

void CookFiles::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // ec is still clear when the path has no parent, so such a path passes.
    if (ec) throw CookError("create folder", path.parent_path().string(), ec.message());
    std::filesystem::path temp = path;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw CookError("write", temp.string(), std::strerror(errno));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the test brings out errors that buffering would hide until the stream
        // closes.
        out.flush();
        if (!out) throw CookError("write", temp.string(), "write error");
    }
    // The block above has closed the stream by now, so the complete file is what gets renamed.
    std::filesystem::rename(temp, path, ec);
    if (ec) throw CookError("write", path.string(), ec.message());
}

// Passing an earlier result as seed continues it: Hash(b, Hash(a)) equals the hash of a and b
// joined.
std::uint64_t CookFiles::Hash(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string CookFiles::Hex(std::uint64_t value) {
    // Padded to 16 digits, so all results have the same length: 255 gives 00000000000000ff.
    return fmt::format("{:016x}", value);
}
