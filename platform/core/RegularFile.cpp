/*
 * Turns the file status of a path into a short phrase naming what stands there, or an empty string
 * when nothing speaks against opening it.
 */
#include "platform/core/RegularFile.h"

#include <system_error>

std::string RegularFile::WhatElse(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Follows links and does not throw; a failed query can give the type none, which is answered
    // like a missing path.
    const fs::file_status status = fs::status(path, ec);
    switch (status.type()) {
        case fs::file_type::regular:
        case fs::file_type::not_found:
        case fs::file_type::none:
            return {};
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        default:
            return "not a regular file";
    }
}
