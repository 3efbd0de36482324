#pragma once
// Runs the SVG rasteriser as child processes, several at once, with argument vectors only.
#include <filesystem>
#include <string>
#include <vector>

struct RasterJob {
    std::filesystem::path svg;
    std::filesystem::path png;  // written only when the rasteriser succeeds
    int width = 0;
    int height = 0;
};

class Rasterizer {
public:
    Rasterizer(std::string program, int parallel) : m_program(std::move(program)), m_parallel(parallel) {}

    // One message per failed job, naming its SVG; empty when all succeeded.
    std::vector<std::string> Run(const std::vector<RasterJob>& jobs) const;

private:
    std::string m_program;
    int m_parallel;
};
