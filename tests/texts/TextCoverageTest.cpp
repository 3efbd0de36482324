// Every text a player reads comes from content/texts: the game's C++ builds none of its own, the
// scene and the data name keys that English has, and every translation has each key with the same
// {names} and colour tags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/content/ContentJson.h"

namespace fs = std::filesystem;

namespace {
const fs::path kSource(MAKEOVER_SOURCE_DIR);

Json ReadJson(const fs::path& file) {
    Json json;
    std::string why;
    EXPECT_TRUE(ContentJson::ReadFile(file, json, why)) << why;
    return json;
}

std::set<std::string> EnglishKeys() {
    std::set<std::string> keys;
    const Json english = ReadJson(kSource / "content/texts/en.json");
    for (const auto& [key, value] : english["texts"].items()) keys.insert(key);
    return keys;
}

// The {names} and tags of a text, which a translation keeps.
std::multiset<std::string> Markers(const std::string& text) {
    static const std::regex marker(R"(\{[a-z]+\}|<[^>]*>)");
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

// Letters outside a handle ("@lily.pad" is a viewer's name, shown as written).
bool IsProse(const std::string& text) {
    return !text.empty() && text[0] != '@' && std::regex_search(text, std::regex("[A-Za-z]"));
}

// Every Label of an object tree, with its path.
void Labels(const Json& object, const std::string& path,
            std::vector<std::pair<std::string, const Json*>>& out) {
    const std::string here = path + "/" + object.value("name", std::string("?"));
    if (object.contains("components")) {
        for (const Json& c : object["components"]) {
            if (c.value("type", std::string()) == "Label") out.emplace_back(here, &c);
        }
    }
    if (object.contains("children")) {
        for (const Json& child : object["children"]) Labels(child, here, out);
    }
}
}  // namespace

TEST(TextCoverageTest, EveryLanguageHasEveryTextWithItsNamesAndTags) {
    const Json english = ReadJson(kSource / "content/texts/en.json")["texts"];
    for (const auto& file : fs::directory_iterator(kSource / "content/texts")) {
        const std::string language = file.path().filename().string();
        const Json texts = ReadJson(file.path())["texts"];
        for (const auto& [key, text] : english.items()) {
            ASSERT_TRUE(texts.contains(key)) << language << " has no text '" << key << "'";
            const Json& t = texts[key];
            EXPECT_EQ(t.is_object(), text.is_object()) << language << " '" << key << "': plural forms differ";
            for (const char* form : {"one", "other"}) {
                const std::string a =
                    text.is_object() ? text[form].get<std::string>() : text.get<std::string>();
                const std::string b = t.is_object() ? t[form].get<std::string>() : t.get<std::string>();
                EXPECT_EQ(Markers(b), Markers(a))
                    << language << " '" << key << "' keeps other {names} or tags";
            }
        }
        for (const auto& [key, text] : texts.items()) {
            EXPECT_TRUE(english.contains(key)) << language << " has '" << key << "', which English lacks";
        }
    }
}

TEST(TextCoverageTest, SceneAndDataNameTextsByKey) {
    const std::set<std::string> keys = EnglishKeys();
    std::vector<fs::path> trees{kSource / "content/scenes/Game.json"};
    for (const auto& f : fs::recursive_directory_iterator(kSource / "content/templates")) {
        // The level painter is the authors' tool, not the player's.
        if (f.path().extension() == ".json" && f.path().parent_path().filename() != "painter")
            trees.push_back(f.path());
    }
    for (const fs::path& file : trees) {
        const Json json = ReadJson(file);
        std::vector<std::pair<std::string, const Json*>> labels;
        if (json.contains("objects")) {
            for (const Json& o : json["objects"]) Labels(o, "", labels);
        } else {
            Labels(json, "", labels);
        }
        const std::string name = fs::relative(file, kSource).string();
        for (const auto& [path, label] : labels) {
            const std::string text = label->value("text", std::string());
            EXPECT_FALSE(IsProse(text))
                << name << " " << path << ": \"" << text
                << "\" is written in place; give it a textKey of content/texts/en.json";
            if (label->contains("textKey")) {
                EXPECT_TRUE(keys.count((*label)["textKey"].get<std::string>()))
                    << name << " " << path << ": no text '" << (*label)["textKey"]
                    << "' in content/texts/en.json";
            }
        }
    }
    // The data's texts: dialogue lines, item type and stream names.
    struct DataText {
        const char* folder;
        const char* field;
    };
    for (DataText d : {DataText{"content/data/dialogues", "text"}, DataText{"content/data/types", "ItemName"},
                       DataText{"content/data/streams", "StreamName"}}) {
        for (const auto& f : fs::directory_iterator(kSource / d.folder)) {
            const Json json = ReadJson(f.path());
            std::vector<std::string> values;
            if (json.contains(d.field)) values.push_back(json[d.field].get<std::string>());
            if (json.contains("Dialogs")) {
                for (const Json& line : json["Dialogs"]) values.push_back(line.value(d.field, std::string()));
            }
            for (const std::string& v : values) {
                EXPECT_TRUE(keys.count(v))
                    << fs::relative(f.path(), kSource).string() << " field '" << d.field << "': \"" << v
                    << "\" is no key of content/texts/en.json";
            }
        }
    }
}

// A text sink (a label's text, a message, a goal caption) given a written string: the text should
// come from the lookup (Texts::Get("key"), SetTextKey("key", ...)) instead.
TEST(TextCoverageTest, GameCodeBuildsNoTextOfItsOwn) {
    const std::regex sink(
        R"((SetText|->text\s*=|\.text\s*=|ShowMessage|ShowGoal|NameText|PriceText|RevealText|Show)\s*\()"
        R"(|->text\s*=|\.text\s*=)");
    // What the lookup is given: keys and the names of their {arguments}.
    const std::regex lookup(R"((Texts::\w+|SetTextKey)\(\s*"[^"]*")");
    const std::regex argumentName(R"(\{\s*"\w+"\s*,)");
    const std::regex key(R"([a-z_]+(\.[a-z0-9_]+)+)");
    const std::regex prose(R"re("((?:\\.|[^"\\])*[A-Za-z](?:\\.|[^"\\])*)")re");
    // Literals that are words (several words, or a capitalised word with !) kept as constants.
    const std::regex sentence(R"re(=\s*"[A-Z][^"]*\s[^"]*[.!?]\s*")re");
    for (const char* folder :
         {"ui", "stream", "day", "widgets", "candy", "merge", "avatar", "services", "core"}) {
        for (const auto& f : fs::recursive_directory_iterator(kSource / folder)) {
            if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
            std::ifstream in(f.path());
            std::stringstream all;
            all << in.rdbuf();
            // Statements, so a call over several lines is looked at whole.
            std::string statement;
            int line = 1, startLine = 1;
            for (char c : all.str()) {
                statement += c;
                if (c == '\n') ++line;
                if (c != ';' && c != '{' && c != '}') continue;
                std::string code = std::regex_replace(statement, std::regex(R"(//[^\n]*)"), "");
                const std::string where =
                    fs::relative(f.path(), kSource).string() + ":" + std::to_string(startLine);
                if (std::regex_search(code, sink)) {
                    code = std::regex_replace(code, lookup, "");
                    code = std::regex_replace(code, argumentName, "{");
                    for (auto it = std::sregex_iterator(code.begin(), code.end(), prose);
                         it != std::sregex_iterator(); ++it) {
                        // A key handed to a helper that looks it up ("settings.sound") is no text.
                        EXPECT_TRUE(std::regex_match((*it)[1].str(), key))
                            << where << " shows the written text " << it->str()
                            << "; put it in content/texts/en.json";
                    }
                }
                std::smatch m;
                EXPECT_FALSE(std::regex_search(code, m, sentence))
                    << where << " keeps the sentence " << m.str() << "; put it in content/texts/en.json";
                statement.clear();
                startLine = line;
            }
        }
    }
}
