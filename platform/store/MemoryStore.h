#pragma once
// The store kept in memory only: for tests and for runs that must not touch the disk.
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/store/KeyValueStore.h"

class MemoryStore : public KeyValueStore {
public:
    Stored Read(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void BeginTransaction() override;
    void EndTransaction(bool commit) override;

private:
    using Values = std::unordered_map<std::string, std::variant<int, std::string>>;
    Values values_;
    // The values as they were when the outermost transaction began, put back on a rollback.
    Values before_;
    int depth_ = 0;
    bool doomed_ = false;
};
