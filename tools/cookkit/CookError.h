#pragma once
// The one error type of the cookers; its text follows "Failed to <do what> '<which>': <why>."
#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <string_view>

class CookError : public std::runtime_error {
public:
    CookError(std::string_view what, std::string_view which, std::string_view why)
        : std::runtime_error(fmt::format("Failed to {} '{}': {}.", what, which, why)) {}
};
