#pragma once
// The one access point the game uses for its saved state. The app installs the file store at start;
// until then (and in tests that install nothing) a process-wide memory store answers.
#include <string>

#include "platform/store/KeyValueStore.h"

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0) {
        return Current().GetInt(key, defaultValue);
    }
    // A stored integer outside [min, max] reads as the nearest value inside, with one error line.
    static int GetInt(const std::string& key, int defaultValue, int min, int max) {
        return Current().GetInt(key, defaultValue, min, max);
    }
    static void SetInt(const std::string& key, int value) { Current().SetInt(key, value); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Current().GetString(key, defaultValue);
    }
    static void SetString(const std::string& key, const std::string& value) {
        Current().SetString(key, value);
    }
    static bool HasKey(const std::string& key) { return Current().HasKey(key); }
    static void DeleteKey(const std::string& key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    static bool CannotSave() { return Current().CannotSave(); }

    // Runs `changes` as one transaction of the current store: a purchase, a reward with its win or
    // the day's end is stored whole or not at all. Nested calls join the outer one. When `changes`
    // throws, nothing it wrote is kept and the exception goes on.
    template <class F>
    static void Transaction(F&& changes) {
        KeyValueStore& store = Current();
        store.BeginTransaction();
        try {
            changes();
        } catch (...) {
            store.EndTransaction(false);
            throw;
        }
        store.EndTransaction(true);
    }

    // Not owned: the caller keeps the store alive while installed. nullptr goes back to the memory store.
    static void Install(KeyValueStore* store);
    static KeyValueStore& Current();
};
