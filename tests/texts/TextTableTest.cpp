// The text lookup over the game's own tables: number formats, plural forms, falling back to
// English, choosing the language at start, the pseudo-language, and a label that follows a change.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/content/TextTable.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"

namespace fs = std::filesystem;

namespace {
// These are the shipped tables, so rewording one of the texts quoted below also means changing its
// expected value here.
const fs::path kTexts = fs::path(MAKEOVER_SOURCE_DIR) / "content" / "texts";

// Each test starts and ends in English over the real tables.
class TextTableTest : public ::testing::Test {
protected:
    // The folder comes first because Use looks for the language's table in the current folder. A
    // test that pointed the lookup at a temporary folder would otherwise leave the next one
    // reading English from there.
    void SetUp() override {
        Texts::SetFolder(kTexts);
        Texts::Use("en");
    }
    void TearDown() override {
        Texts::SetFolder(kTexts);
        Texts::Use("en");
    }
};

// Writes a table into a temporary folder and returns its path. The process id keeps test runs
// going on side by side apart; within one process the folder is shared, and a table of the same
// name is replaced. The stream is a temporary that closes at the end of its statement, so the file
// is complete when the path is returned.
fs::path WriteTable(const std::string& name, const std::string& text) {
    const fs::path dir = fs::temp_directory_path() / ("texttable-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / name) << text;
    return dir / name;
}
}  // namespace

TEST_F(TextTableTest, NumbersAndShortCountsFollowTheLanguage) {
    struct Case {
        const char* language;
        long long n;
        const char* number;
        const char* shortForm;
    };
    // Short forms cut off and do not round: 1500 in Brazilian Portuguese is "1 mil", not 2. What
    // remains is still grouped, as 1234567 in French shows. Numbers below a thousand and negative
    // ones are written in full. LLONG_MIN has no positive counterpart in a long long, so a
    // formatter that just negated its input would overflow on it.
    const Case cases[] = {
        {"en", 999, "999", "999"},
        {"en", 1234, "1,234", "1K"},
        {"en", -1234567, "-1,234,567", "-1,234,567"},
        {"en", LLONG_MIN, "-9,223,372,036,854,775,808", "-9,223,372,036,854,775,808"},
        {"de", 1234, "1.234", "1.234"},  // German has no short form for thousands
        {"es", 25000, "25.000", "25 mil"},
        {"pt-BR", 1500, "1.500", "1 mil"},
        {"fr", 1234567, "1\u00a0234\u00a0567", "1\u00a0234\u00a0k"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Texts::Use(c.language));
        EXPECT_EQ(Texts::Number(c.n), c.number) << c.language << " " << c.n;
        EXPECT_EQ(Texts::Short(c.n), c.shortForm) << c.language << " " << c.n;
    }
}

TEST_F(TextTableTest, PluralFormsFollowTheLanguagesRule) {
    struct Case {
        const char* language;
        long long n;
        const char* text;
    };
    // French and Brazilian Portuguese count 0 as one; English and German do not.
    const Case cases[] = {
        {"en", 1, "<color=\"#4485DE\">1</color> New Follower"},
        {"en", 0, "<color=\"#4485DE\">0</color> New Followers"},
        {"en", 1200, "<color=\"#4485DE\">1,200</color> New Followers"},
        {"de", 1, "<color=\"#4485DE\">1</color> neuer Follower"},
        {"de", 0, "<color=\"#4485DE\">0</color> neue Follower"},
        {"fr", 0, "<color=\"#4485DE\">0</color> nouvel abonné"},
        {"fr", 2, "<color=\"#4485DE\">2</color> nouveaux abonnés"},
        {"pt-BR", 1, "<color=\"#4485DE\">1</color> novo seguidor"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Texts::Use(c.language));
        // Count does two things with n: it picks the plural form and fills in the number as the
        // language writes it, so 1200 appears as 1,200 in English.
        EXPECT_EQ(Texts::Count("stream.gained", c.n), c.text) << c.language << " " << c.n;
    }
}

TEST_F(TextTableTest, MissingTextsFallBackToEnglishThenToTheKeyWithOneErrorLine) {
    // This German table holds a single text, so any other key has to be found elsewhere.
    const fs::path de = WriteTable("de.json", R"({"name": "Deutsch", "texts": {"ui.day": "TAG {n}"}})");
    // The fallback needs an English table in the same folder. Overwriting matters because the copy
    // would throw if an en.json were already there.
    fs::copy_file(kTexts / "en.json", de.parent_path() / "en.json", fs::copy_options::overwrite_existing);
    Texts::SetFolder(de.parent_path());
    ASSERT_TRUE(Texts::Use("de"));
    EXPECT_EQ(Texts::Format("ui.day", {{"n", "3"}}), "TAG 3");
    EXPECT_EQ(Texts::Get("ui.merge"), "MERGE");  // not translated: the English text

    Log::SetCapture(true);
    // The key is asked for twice on purpose: a label that looks up a missing text again and again
    // must not flood the log, so just one line is expected for the two calls.
    EXPECT_EQ(Texts::Get("no.such.text"), "no.such.text");
    EXPECT_EQ(Texts::Get("no.such.text"), "no.such.text");
    int lines = 0;
    for (const auto& line : Log::Captured()) lines += line.text.find("no.such.text") != std::string::npos;
    Log::SetCapture(false);
    EXPECT_EQ(lines, 1);
}

TEST_F(TextTableTest, BadTablesAreRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Each table breaks one rule: the name is required, the plural rule must be a known one, a
    // text is a string or a full set of forms, and fields such as "colour" are refused, not
    // ignored. The last table is cut off, so there is no field to name and the message gives the
    // line.
    const Case cases[] = {
        {R"({"texts": {}})", "field 'name'"},
        {R"({"name": "X", "plural": "few"})", "field 'plural'"},
        {R"({"name": "X", "numbers": {"short": "K"}})", "field 'numbers.short'"},
        {R"({"name": "X", "numbers": {"decimal": ","}})", "field 'numbers.decimal'"},
        {R"({"name": "X", "texts": {"a": 3}})", "field 'texts.a'"},
        {R"({"name": "X", "texts": {"a": {"one": "x"}}})", "field 'texts.a'"},
        {R"({"name": "X", "colour": "red"})", "field 'colour'"},
        {R"({"name": "X",)", "line 1"},
    };
    for (const Case& c : cases) {
        TextTable table;
        std::string why;
        // The reason must hold both the file name in quotes and the place in it, so that a
        // translator can find the mistake from the message alone.
        EXPECT_FALSE(TextTable::Load(WriteTable("xx.json", c.text), table, why)) << c.text;
        EXPECT_NE(why.find("'xx.json'"), std::string::npos) << why;
        EXPECT_NE(why.find(c.field), std::string::npos) << why;
    }
    // A language that cannot be read leaves the current one in use.
    Log::SetCapture(true);
    // A code that would climb out of the texts folder is refused like one without a table. The
    // xx.json written above lies in the temporary folder, not in the one in use here.
    EXPECT_FALSE(Texts::Use("../en"));
    EXPECT_FALSE(Texts::Use("xx"));
    Log::SetCapture(false);
    EXPECT_EQ(Texts::Language(), "en");
}

TEST_F(TextTableTest, StartLanguageIsTheStoredChoiceElseTheSystemsElseEnglish) {
    struct Case {
        const char* stored;
        const char* language;  // LANGUAGE
        const char* lang;      // LANG
        const char* chosen;
    };
    // The order is the stored choice, then the list in LANGUAGE, then LANG. For "it:es" there is
    // no Italian table, so Spanish is taken before the English of LANG. A region without its own
    // table falls to its language: de_AT gives de.
    const Case cases[] = {
        {"fr", "", "de_DE.UTF-8", "fr"},
        {"", "", "de_AT.UTF-8", "de"},
        {"", "", "pt_PT.UTF-8", "pt-BR"},  // the nearest table of the same language
        {"", "it:es", "en_US.UTF-8", "es"},
        {"", "", "C", "en"},
        {"", "", "ja_JP.UTF-8", "en"},
        {"xx", "", "es_MX", "es"},  // a stored choice that is no table any more
        {"pseudo", "", "", "pseudo"},
    };
    const char* saved[] = {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                           std::getenv("LANG")};
    // The strings are copied because changing the environment may invalidate the pointers getenv
    // returned. After that, the pointers serve only to tell a variable that was unset from one
    // that was empty.
    const std::string keep[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : "",
                                saved[3] ? saved[3] : ""};
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    // With LC_ALL and LC_MESSAGES removed, the locale of the machine cannot outrank LANG and
    // decide a case. The loop uses EXPECT and not ASSERT, so a failing case still reaches the code
    // that restores the environment.
    for (const Case& c : cases) {
        ::setenv("LANGUAGE", c.language, 1);
        ::setenv("LANG", c.lang, 1);
        Texts::UseStartLanguage(c.stored);
        EXPECT_EQ(Texts::Language(), c.chosen) << c.stored << " " << c.language << " " << c.lang;
    }
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 4; ++i) {
        if (saved[i]) {
            ::setenv(names[i], keep[i].c_str(), 1);
        } else {
            ::unsetenv(names[i]);
        }
    }
    // Every language of the folder is offered, English first.
    const auto languages = Texts::Languages();
    // Adding a table to the folder changes this number. The size is asserted first because the
    // next line reads the first entry.
    ASSERT_EQ(languages.size(), 5u);
    EXPECT_EQ(languages[0], (std::pair<std::string, std::string>{"en", "English"}));
}

TEST_F(TextTableTest, PseudoLanguageIsLongerAndAccentedButKeepsTagsAndNames) {
    // Vowels are accented and doubled, so "lost" becomes "lööst", while the inside of a tag and of
    // {n} is left alone: a changed tag would no longer colour, and a changed name could not be
    // filled in.
    EXPECT_EQ(Texts::Pseudo("<color=\"red\">{n}</color> Followers lost !"),
              "<color=\"red\">{n}</color> Fööllööwéérs lööst !");
    ASSERT_TRUE(Texts::Use("pseudo"));
    EXPECT_EQ(Texts::Format("ui.day", {{"n", "2"}}), "DÅÅY 2");
}

TEST_F(TextTableTest, KeyedLabelFollowsTheLanguageAndPlainTextStaysPut) {
    // The labels are made without a game object or scene, so following the language cannot depend
    // on either.
    Label keyed;
    // The label keeps the key together with its arguments; that is how DAY 4 can become DÍA 4 with
    // no further call on the label.
    keyed.SetTextKey("ui.day", {{"n", "4"}});
    Label plain;
    plain.SetText("@lily.pad");
    EXPECT_EQ(keyed.text, "DAY 4");
    ASSERT_TRUE(Texts::Use("es"));
    EXPECT_EQ(keyed.plainText(), "DÍA 4");
    EXPECT_EQ(plain.plainText(), "@lily.pad");
    keyed.SetText("set by hand");  // a text set outright no longer follows the key
    ASSERT_TRUE(Texts::Use("fr"));
    EXPECT_EQ(keyed.plainText(), "set by hand");
}
