#pragma once
// Every text a player reads, in one language: content/texts/<code>.json, looked up by key. English
// is always read beside the chosen language, so a key a translation lacks still reads in English;
// a key no table has reads as the key itself, with one error line. The table also carries the
// language's plural rule and number format. "pseudo" is English made about 40 % longer and
// accented, for checking that every screen holds longer texts.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TextTable {
public:
    // A text with plural forms: "one" for the counts the language's rule calls one, else "other".
    struct Entry {
        std::string one;
        std::string other;
    };
    enum class PluralRule { OneIsOne, ZeroAndOneAreOne };

    static constexpr const char* kDefault = "en";
    static constexpr const char* kPseudo = "pseudo";
    // The player's choice from the settings; absent: the system's language.
    static constexpr const char* kChoiceKey = "Settings_Language";

    // content/texts/<code>.json; false with `why` naming the file and the field.
    static bool Load(const std::filesystem::path& file, TextTable& out, std::string& why);

    std::string code;
    std::string name;  // in its own language, for the settings choice
    PluralRule plural = PluralRule::OneIsOne;
    std::string group = ",";  // between groups of three digits
    std::string shortForm;    // "{n}K": thousands shortened so; empty: the whole number
    std::map<std::string, Entry, std::less<>> texts;

    const Entry* Find(std::string_view key) const;
    bool IsOne(long long n) const;
    std::string Number(long long n) const;
};

// The lookup the game reads every text through.
namespace Texts {
using Arg = std::pair<std::string_view, std::string>;

// The folder of the tables (the content root's texts/); the current language is read again from it.
void SetFolder(const std::filesystem::path& folder);
const std::filesystem::path& Folder();
// Makes `code` current (a table in the folder, or "pseudo"); false with one error line, the
// current language kept, when it cannot be read.
bool Use(const std::string& code);
const std::string& Language();
// Raised by every change of language, so what shows a text knows to look it up again.
int Generation();
// The languages in the folder, English first, then by code: code and name.
std::vector<std::pair<std::string, std::string>> Languages();
// The system's preferred languages, best first, as "pt-BR" or "de" (the desktop's locale variables;
// the page's navigator.languages).
std::vector<std::string> SystemLanguages();
// The table among `available` that best serves `preferred` (exact, then by language alone), else en.
std::string Match(const std::vector<std::string>& preferred, const std::vector<std::string>& available);
// At start: the stored choice when it is still a table, else the system's language, else English.
void UseStartLanguage(const std::string& stored);

std::string Get(std::string_view key);
// {name} in the text replaced by the argument of that name.
std::string Format(std::string_view key, std::initializer_list<Arg> args);
std::string Format(std::string_view key, const std::vector<std::pair<std::string, std::string>>& args);
// The form for `n` by the language's rule; {n} is the number in the language's format.
std::string Count(std::string_view key, long long n, std::initializer_list<Arg> args = {});
// 1234 as "1,234", "1.234" or "1 234".
std::string Number(long long n);
// A follower count in the short form where the language has one ("1K", "1 k", "1 mil").
std::string Short(long long n);
// The English text made longer and accented; tags and {names} kept.
std::string Pseudo(std::string_view english);
}  // namespace Texts
