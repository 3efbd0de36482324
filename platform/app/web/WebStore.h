#pragma once
// The saved state of the browser page: the same keys and texts as prefs.sqlite, kept in the
// page's IndexedDB database "makeover-days" (object store "prefs", one entry {k, t, v} a key).
// The page reads the whole store before the game starts (tools/web/library.js), so reads answer
// from memory. Every write, or every outermost transaction, becomes one IndexedDB transaction at
// once; it is durable when that transaction completes, normally within milliseconds and before
// the next frame. Flush() asks the browser to commit what is still pending (when hidden).
#include <string>

#include "platform/store/MemoryStore.h"

class WebStore : public MemoryStore {
public:
    // Loads what the page read from IndexedDB.
    WebStore();

    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void BeginTransaction() override;
    void EndTransaction(bool commit) override;

    void Flush() override;
    // True once the browser refused a write or keeps no IndexedDB: the player is told that
    // progress cannot be saved.
    bool CannotSave() const override;

private:
    void Queue(std::string op);
    void Send();

    std::string m_pending;  // JSON array items of the writes not yet sent, comma separated
    int m_depth = 0;
    bool m_doomed = false;
};
