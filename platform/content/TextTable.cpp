/*
 * Reads language tables from JSON and answers text lookups, plural choices and number formats for
 * the language in use. One process-wide State holds the English table, the current table, a
 * generation counter and the keys reported missing; Ready loads English on first use. A key is
 * sought in the current table, then in English, and failing both it is shown as its own text. Use
 * and SetFolder replace the current table and raise the generation, so a caller that kept an older
 * number can tell its texts are stale.
 */
#include "platform/content/TextTable.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <system_error>

#include "platform/content/ContentJson.h"
#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace fs = std::filesystem;

// Fills a local table and moves it to `out` at the very end, so a failed load leaves `out`
// untouched and `why` names the file and field.
bool TextTable::Load(const fs::path& file, TextTable& out, std::string& why) {
    Json json;
    std::string error;
    const std::string where = "text table '" + file.filename().string() + "'";
    if (!ContentJson::ReadFile(file, json, error)) {
        why = where + ": " + error;
        return false;
    }
    auto fail = [&](const std::string& field, const std::string& what) {
        why = where + ", field '" + field + "': " + what;
        return false;
    };
    if (!json.is_object()) return fail("", "the file is not an object");
    TextTable table;
    table.code = file.stem().string();
    for (const auto& [key, value] : json.items()) {
        // The type is part of each test, so a known key with the wrong type, such as a number for
        // "name", reaches the last branch and fails like an unknown one.
        if (key == "name" && value.is_string()) {
            table.name = value.get<std::string>();
        } else if (key == "plural" && value.is_string()) {
            const std::string rule = value.get<std::string>();
            if (rule == "one") {
                table.plural = PluralRule::OneIsOne;
            } else if (rule == "zero-one") {
                table.plural = PluralRule::ZeroAndOneAreOne;
            } else {
                return fail("plural", "is " + ContentJson::Quote(value) + "; it is \"one\" or \"zero-one\"");
            }
        } else if (key == "numbers" && value.is_object()) {
            for (const auto& [field, v] : value.items()) {
                if (!v.is_string()) return fail("numbers." + field, "is not a string");
                if (field == "group") {
                    table.group = v.get<std::string>();
                } else if (field == "short") {
                    table.shortForm = v.get<std::string>();
                    if (table.shortForm.find("{n}") == std::string::npos)
                        return fail("numbers.short", "has no {n}");
                } else {
                    return fail("numbers." + field, "is not a field of the number format (group, short)");
                }
            }
        } else if (key == "texts" && value.is_object()) {
            for (const auto& [id, text] : value.items()) {
                Entry entry;
                if (text.is_string()) {
                    // A plain text fills both forms, so Count gives the same wording for every
                    // number.
                    entry.one = entry.other = text.get<std::string>();
                } else if (text.is_object() && text.size() == 2 && text.contains("one") &&
                           text.contains("other") && text["one"].is_string() && text["other"].is_string()) {
                    entry.one = text["one"].get<std::string>();
                    entry.other = text["other"].get<std::string>();
                } else {
                    return fail("texts." + id, "is neither a text nor {\"one\": ..., \"other\": ...}");
                }
                table.texts.emplace(id, std::move(entry));
            }
        } else {
            return fail(
                key, "is not a field of a text table (name, plural, numbers, texts) or has the wrong type");
        }
    }
    if (table.name.empty()) return fail("name", "is missing");
    out = std::move(table);
    return true;
}

// The pointer leads into `texts`, so it must not be kept across a Use or SetFolder, which replace
// the tables.
const TextTable::Entry* TextTable::Find(std::string_view key) const {
    auto it = texts.find(key);
    return it == texts.end() ? nullptr : &it->second;
}

// The sign is ignored: -1 takes the singular as 1 does. 0 takes it under "zero-one" alone.
bool TextTable::IsOne(long long n) const {
    return plural == PluralRule::ZeroAndOneAreOne ? (n == 0 || n == 1 || n == -1) : (n == 1 || n == -1);
}

std::string TextTable::Number(long long n) const {
    const bool negative = n < 0;
    // Through unsigned, so the most negative number has its digits too.
    const unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(n) : n;
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Separators go where a multiple of three digits is left. "1234567" gets one at i = 1 (6
        // left) and at i = 4 (3 left): "1,234,567" with "," as group. The sign is added
        // afterwards, or -123 would become "-,123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

namespace {
struct State {
    fs::path folder;
    TextTable english;
    TextTable current;
    int generation = 0;
    bool loaded = false;
    // Missing keys stay here so that each is logged once until SetFolder clears the set.
    // std::less<> allows a search by string_view without making a string.
    std::set<std::string, std::less<>> missing;
};

fs::path DefaultFolder() {
#ifdef MAKEOVER_SOURCE_DIR
    std::error_code ec;
    fs::path source = fs::path(MAKEOVER_SOURCE_DIR) / "content" / "texts";
    if (fs::is_directory(source, ec)) return source;
#endif
    return fs::path("content") / "texts";
}

State& S() {
    static State state{DefaultFolder()};
    return state;
}

// English on first use, so a test or tool that sets nothing still reads the game's texts.
State& Ready() {
    State& s = S();
    if (!s.loaded) {
        // Set before the attempt, so a folder without a readable en.json is tried and logged once,
        // not at every lookup. English is then empty and texts show as their keys.
        s.loaded = true;
        std::string why;
        if (!TextTable::Load(s.folder / "en.json", s.english, why)) {
            Log::Error("Failed to read the texts: " + why);
            s.english = {};
            s.english.code = TextTable::kDefault;
        }
        s.current = s.english;
    }
    return s;
}

std::string Replace(std::string text, std::string_view name, const std::string& value) {
    const std::string token = "{" + std::string(name) + "}";
    // The search resumes behind the inserted value. A value that itself contains the token, such
    // as "{n}" for n, would otherwise be replaced forever.
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
    return text;
}

const TextTable::Entry* Lookup(std::string_view key) {
    State& s = Ready();
    if (const TextTable::Entry* e = s.current.Find(key)) return e;
    if (const TextTable::Entry* e = s.english.Find(key)) return e;
    if (s.missing.find(key) == s.missing.end()) {
        Log::Error("No text '" + std::string(key) + "' in " + (s.folder / "en.json").string());
        // Needed for more than the log: after a null result Get and Count read the key back from
        // this set without checking that it is there.
        s.missing.emplace(key);
    }
    return nullptr;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for UTF-8 bytes, hence
    // the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "pt_BR.UTF-8@x" as "pt-BR"; "C" and "POSIX" say nothing.
std::string Tag(std::string locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::replace(locale.begin(), locale.end(), '_', '-');
    if (locale.empty() || locale == "C" || locale == "POSIX") return "";
    return locale;
}

void Split(const std::string& list, char separator, std::vector<std::string>& out) {
    size_t start = 0;
    // For "de:fr" the pieces are 0 to 2 and 3 to 5; `start` then becomes 6, past the size, and the
    // loop ends. Empty pieces yield an empty tag and are dropped.
    while (start <= list.size()) {
        const size_t end = std::min(list.find(separator, start), list.size());
        if (std::string tag = Tag(list.substr(start, end - start)); !tag.empty()) out.push_back(tag);
        start = end + 1;
    }
}
}  // namespace

namespace Texts {

void SetFolder(const fs::path& folder) {
    State& s = S();
    if (s.loaded && s.folder == folder) return;
    // Taken before the reload, because Ready sets the current table back to English. If the new
    // folder lacks this language, Use logs it and English stays.
    const std::string code = s.loaded ? s.current.code : TextTable::kDefault;
    s.folder = folder;
    s.loaded = false;
    s.missing.clear();
    Ready();
    if (code != TextTable::kDefault) Use(code);
    // Raised even when the language stays the same, since the texts may differ. A successful Use
    // above has raised it too, so compare for change, not for a step of one.
    ++s.generation;
}

const fs::path& Folder() {
    return S().folder;
}

bool Use(const std::string& code) {
    State& s = Ready();
    if (code == s.current.code) return true;
    if (code == TextTable::kPseudo) {
        TextTable pseudo = s.english;
        pseudo.code = TextTable::kPseudo;
        pseudo.name = Pseudo("Pseudo");
        for (auto& [key, entry] : pseudo.texts) {
            entry.one = Pseudo(entry.one);
            entry.other = Pseudo(entry.other);
        }
        s.current = std::move(pseudo);
    } else if (code == TextTable::kDefault) {
        s.current = s.english;
    } else {
        TextTable table;
        std::string why;
        // The code becomes a file name, so one with a separator or dot, like "../x", is refused
        // before a path is built. `why` is empty in that case, hence the separate message.
        const bool safe = !code.empty() && code.find_first_of("/\\.") == std::string::npos;
        if (!safe || !TextTable::Load(s.folder / (code + ".json"), table, why)) {
            Log::Error("Failed to use the language '" + code + "': " + (safe ? why : "not a language code"));
            return false;
        }
        s.current = std::move(table);
    }
    ++s.generation;
    return true;
}

const std::string& Language() {
    return Ready().current.code;
}

int Generation() {
    return S().generation;
}

std::vector<std::pair<std::string, std::string>> Languages() {
    State& s = Ready();
    std::vector<std::pair<std::string, std::string>> out;
    std::error_code ec;
    // With `ec` a missing folder gives an empty list instead of an exception. Tables that fail to
    // load are left out without a log line.
    for (const auto& file : fs::directory_iterator(s.folder, ec)) {
        if (file.path().extension() != ".json") continue;
        TextTable table;
        std::string why;
        if (TextTable::Load(file.path(), table, why)) out.emplace_back(table.code, table.name);
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        if ((a.first == TextTable::kDefault) != (b.first == TextTable::kDefault))
            return a.first == TextTable::kDefault;
        return a.first < b.first;
    });
    return out;
}

std::vector<std::string> SystemLanguages() {
    std::vector<std::string> out;
#ifdef __EMSCRIPTEN__
    // Emscripten owns the returned buffer and may reuse it at the next such call, so Split copies
    // the pieces out at once.
    const char* list = emscripten_run_script_string(
        "(navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "
        "'']).join(',')");
    if (list) Split(list, ',', out);
#else
    // LANGUAGE is a list by preference; the others one locale each, the first set one winning.
    if (const char* list = std::getenv("LANGUAGE"); list && *list) Split(list, ':', out);
    // An empty variable counts as unset. A first value of "C" adds no language but still ends the
    // search.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) {
            Split(value, ':', out);
            break;
        }
    }
#endif
    return out;
}

// Each wish is tried in full, exact tag first and then bare language, before the next. With
// "pt-BR", "de" wanted and "en", "de", "pt" available, the result is "pt". Among several variants
// of one language the first available wins.
std::string Match(const std::vector<std::string>& preferred, const std::vector<std::string>& available) {
    for (const std::string& want : preferred) {
        for (const std::string& have : available) {
            if (Lower(want) == Lower(have)) return have;
        }
        const std::string language = Lower(want.substr(0, want.find('-')));
        for (const std::string& have : available) {
            if (Lower(have.substr(0, have.find('-'))) == language) return have;
        }
    }
    return TextTable::kDefault;
}

void UseStartLanguage(const std::string& stored) {
    std::vector<std::string> codes;
    for (const auto& language : Languages()) codes.push_back(language.first);
    // The pseudo language is made in memory, not read from a file, so it is accepted without being
    // listed. A stored code whose table is gone falls through to the system's languages.
    if (stored == TextTable::kPseudo ||
        (!stored.empty() && std::find(codes.begin(), codes.end(), stored) != codes.end())) {
        Use(stored);
        return;
    }
    Use(Match(SystemLanguages(), codes));
}

std::string Get(std::string_view key) {
    if (const TextTable::Entry* e = Lookup(key)) return e->other;
    return *S().missing.find(key);
}

std::string Format(std::string_view key, std::initializer_list<Arg> args) {
    std::string text = Get(key);
    for (const Arg& arg : args) text = Replace(std::move(text), arg.first, arg.second);
    return text;
}

std::string Format(std::string_view key, const std::vector<std::pair<std::string, std::string>>& args) {
    std::string text = Get(key);
    for (const auto& [name, value] : args) text = Replace(std::move(text), name, value);
    return text;
}

std::string Count(std::string_view key, long long n, std::initializer_list<Arg> args) {
    const TextTable::Entry* e = Lookup(key);
    std::string text = !e ? *S().missing.find(key) : S().current.IsOne(n) ? e->one : e->other;
    // The number goes in before the other arguments, so one also named "n" finds its token already
    // filled.
    text = Replace(std::move(text), "n", Number(n));
    for (const Arg& arg : args) text = Replace(std::move(text), arg.first, arg.second);
    return text;
}

std::string Number(long long n) {
    return Ready().current.Number(n);
}

// Thousands are cut, not rounded: with the form "{n}K", 1999 gives "1K". Numbers below 1000, and
// so all negative ones, are written in full.
std::string Short(long long n) {
    const TextTable& t = Ready().current;
    if (n < 1000 || t.shortForm.empty()) return t.Number(n);
    return Replace(t.shortForm, "n", t.Number(n / 1000));
}

// Works byte by byte; bytes of characters beyond ASCII match no entry and pass through unchanged.
// "Play {n}" becomes "Plááý {n}": the vowel is doubled, the y just accented.
std::string Pseudo(std::string_view english) {
    // Each vowel accented and doubled: about 40 % more letters, and accents above and below.
    static const std::pair<char, const char*> kAccents[] = {
        {'a', "á"}, {'e', "é"}, {'i', "í"}, {'o', "ö"}, {'u', "ü"}, {'A', "Å"}, {'E', "É"}, {'I', "Î"},
        {'O', "Ø"}, {'U', "Û"}, {'c', "ç"}, {'n', "ñ"}, {'C', "Ç"}, {'N', "Ñ"}, {'y', "ý"}};
    std::string out;
    size_t i = 0;
    while (i < english.size()) {
        const char c = english[i];
        // Tags and {names} are kept as they are.
        if (c == '<' || c == '{') {
            // An opening sign without its closing one is treated as an ordinary character, so the
            // rest of the text is still accented.
            const size_t end = english.find(c == '<' ? '>' : '}', i);
            if (end != std::string_view::npos) {
                out += english.substr(i, end + 1 - i);
                i = end + 1;
                continue;
            }
        }
        const char* accented = nullptr;
        for (const auto& [plain, with] : kAccents) {
            if (plain == c) accented = with;
        }
        if (!accented) {
            out += c;
        } else {
            out += accented;
            if (std::string_view("aeiouAEIOU").find(c) != std::string_view::npos) out += accented;
        }
        ++i;
    }
    return out;
}

}  // namespace Texts
