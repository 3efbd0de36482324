#pragma once
// The cooked art of one build: <cooked>/art/index.json and its atlas pages, read once per folder.
// Internal to render/: the rest of the game loads pictures through Sprite::Load or the asset database.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Sprite;
class Texture;

class ArtIndex {
public:
    // The index of that cooked folder, read on first use; nullptr and `error` when it is unreadable.
    static std::shared_ptr<ArtIndex> For(const std::filesystem::path& cookedDir, std::string& error);

    std::shared_ptr<Sprite> Find(const std::string& id, std::string& error);
    size_t size() const { return m_entries.size(); }
    float scale() const { return m_scale; }

private:
    struct Entry {
        int atlas = 0;
        float x = 0, y = 0, w = 0, h = 0, width = 0, height = 0, ppu = 100;
        float pivot[2] = {0.5f, 0.5f};
        float border[4] = {0, 0, 0, 0};
        bool opaque = false;
        // "trim": the region's offset in the whole picture and the whole size, cooked pixels;
        // empty when untrimmed, other than 4 numbers when the index is bad.
        std::vector<float> trim;
        bool trimBad = false;
        std::weak_ptr<Sprite> loaded;
    };
    std::filesystem::path m_file;
    std::filesystem::file_time_type m_stamp{};
    float m_scale = 1;
    std::vector<std::filesystem::path> m_pageFiles;
    std::vector<std::shared_ptr<Texture>> m_pages;
    std::map<std::string, Entry> m_entries;
};
