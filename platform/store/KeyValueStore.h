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
};
