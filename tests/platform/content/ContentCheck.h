#pragma once
// Loads every scene, template and data asset under a content folder, each in a fresh world, and
// gathers every failure (not only the first) as the message the game would log.
#include <filesystem>
#include <string>
#include <vector>

struct ContentCheck {
    int loaded = 0;
    std::vector<std::string> failures;
};

ContentCheck CheckContentFolder(const std::filesystem::path& content, const std::filesystem::path& cooked);
