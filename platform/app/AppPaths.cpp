/*
 * Picks each folder by trying candidates in order, with a fixed last choice that is returned
 * without checking that it exists.
 */
#include "platform/app/AppPaths.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

fs::path AppPaths::SaveFolder(const std::string& saveDirOption) {
    if (!saveDirOption.empty()) return fs::path(saveDirOption);
    // The XDG rules ignore a relative value.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "makeover-days";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "makeover-days";
    }
    return fs::path("makeover-days");
}

fs::path AppPaths::ExecutableFolder() {
    std::error_code ec;
    // Linux keeps a link to the running program here; where it can't be read, the error code gives
    // an empty path instead of an exception.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path AppPaths::CookedFolder() {
    std::error_code ec;
    fs::path beside = ExecutableFolder() / "cooked";
    // The art subfolder is what counts: a cooked folder without it is passed over for the build
    // tree's.
    if (fs::is_directory(beside / "art", ec)) return beside;
    return fs::path(MAKEOVER_BINARY_DIR) / "cooked";
}

fs::path AppPaths::ContentFolder() {
    std::error_code ec;
    fs::path source = fs::path(MAKEOVER_SOURCE_DIR) / "content";
    if (fs::is_directory(source, ec)) return source;
    return fs::path("content");
}
