#pragma once
// Integers and texts by key: the saved state the game reads on every access and writes at once.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

class KeyValueStore {
public:
    // A key's value as the store holds it, before any check.
    struct Stored {
        // LongText: a text longer than kMaxTextBytes, measured (in `integer`) but not copied.
        enum class Kind { Absent, Integer, Text, LongText, Other };
        Kind kind = Kind::Absent;
        std::int64_t integer = 0;
        // The text; for Other, what it is ("a blob of 3 bytes", "the number 1e+300").
        std::string text;
    };

    // Texts longer than this are not anything the game writes; they read as the default.
    static constexpr std::size_t kMaxTextBytes = 1 << 20;

    virtual ~KeyValueStore() = default;

    // A read never creates the key. A key holding the other type or something the game never
    // writes reads as the default; an integer outside [min, max] reads as the nearest value inside.
    // Either says so in one error line naming the key (once per bad value), and the stored value is
    // left as it is until the game writes the key.
    int GetInt(const std::string& key, int defaultValue = 0);
    int GetInt(const std::string& key, int defaultValue, int min, int max);
    std::string GetString(const std::string& key, const std::string& defaultValue = "");
    virtual Stored Read(const std::string& key) = 0;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Changes that belong together: the writes between Begin and its End land all at once on
    // End(true), or none of them do on End(false) or when the process dies first. Reads in between
    // see the writes. A nested pair joins the outermost one; a nested End(false) undoes all of it.
    // Use Prefs::Transaction rather than calling these directly.
    virtual void BeginTransaction() = 0;
    virtual void EndTransaction(bool commit) = 0;

    // Asks that every write so far survive the process ending now; a store whose writes are
    // durable when they return does nothing.
    virtual void Flush() {}

    // True once a write could not be stored (read-only file, full disk): the player is told that
    // progress cannot be saved. The values stay readable.
    virtual bool CannotSave() const { return false; }

private:
    void Report(const std::string& key, const std::string& problem, const std::string& used);

    // Bad values already reported, so a value read on every frame is named once.
    std::set<std::string> reported_;
};
