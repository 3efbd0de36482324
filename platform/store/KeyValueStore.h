#pragma once
// Integers and texts by key: the saved state the game reads on every access and writes at once.
#include <string>

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // A read never creates the key; a key holding the other type reads as the default.
    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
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
};
