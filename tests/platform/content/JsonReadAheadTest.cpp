// Files parsed ahead on another thread read exactly as files read in place: the same values, the
// same syntax errors, and nothing kept once reading ahead stops.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/content/ContentJson.h"
#include "platform/content/JsonReadAhead.h"

namespace fs = std::filesystem;

namespace {
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(JsonReadAheadTest, FilesReadAheadReadAsInPlaceAndNothingStaysAfterStop) {
    const fs::path dir = fs::temp_directory_path() / ("content_tests_ahead_" + std::to_string(getpid()));
    fs::remove_all(dir);
    // The scene names data by id (and an object path that is no file); the data names more data.
    Write(dir / "scenes/Start.json",
          R"({"a": "data/one", "list": ["data/two", "Canvas/Panel", "data/broken"], "n": 1})");
    Write(dir / "data/one.json", "// a comment\n{\"next\": \"data/three\", \"again\": \"data/two\"}");
    Write(dir / "data/two.json", "[1, 2]");
    Write(dir / "data/three.json", R"({"x": 1.5})");
    Write(dir / "data/broken.json", "{\n  \"x\": nope\n}");
    Write(dir / "data/lonely.json", R"({"named": "by nobody"})");
    const char* files[] = {"scenes/Start.json", "data/one.json",    "data/three.json",  "data/two.json",
                           "data/broken.json",  "data/lonely.json", "data/missing.json"};
    constexpr size_t kFiles = std::size(files);
    bool ok[kFiles];
    Json json[kFiles];
    std::string why[kFiles];
    for (size_t i = 0; i < kFiles; ++i) ok[i] = ContentJson::ReadFile(dir / files[i], json[i], why[i]);
    EXPECT_FALSE(ok[4]);
    EXPECT_FALSE(ok[6]);

    // Twice: once read right away (racing the reader), once after it has had time to read it all.
    for (bool late : {false, true}) {
        SCOPED_TRACE(late ? "asked late" : "asked at once");
        JsonReadAhead::Start(dir, dir / "scenes/Start.json");
        if (late) usleep(50 * 1000);
        for (size_t i = 0; i < kFiles; ++i) {
            Json j;
            std::string w;
            EXPECT_EQ(ContentJson::ReadFile(dir / files[i], j, w), ok[i]) << files[i];
            EXPECT_EQ(j, json[i]) << files[i];
            EXPECT_EQ(w, why[i]) << files[i];
        }
        JsonReadAhead::Stop();
    }

    // Read ahead and not taken, then changed: after Stop the file is read as it is now.
    JsonReadAhead::Start(dir, dir / "scenes/Start.json");
    usleep(50 * 1000);
    JsonReadAhead::Stop();
    Write(dir / "data/three.json", R"({"x": 2})");
    Json changed;
    std::string w;
    ASSERT_TRUE(ContentJson::ReadFile(dir / "data/three.json", changed, w));
    EXPECT_EQ(changed["x"], 2);
    fs::remove_all(dir);
}
