/*
 * Keeps the values in a hash map and rolls back by restoring a full copy taken when the outermost
 * transaction began.
 */
#include "platform/store/MemoryStore.h"

KeyValueStore::Stored MemoryStore::Read(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (const int* value = std::get_if<int>(&it->second)) return {Stored::Kind::Integer, *value, {}};
    return {Stored::Kind::Text, 0, std::get<std::string>(it->second)};
}

void MemoryStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

bool MemoryStore::HasKey(const std::string& key) {
    return values_.contains(key);
}

void MemoryStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void MemoryStore::DeleteAll() {
    values_.clear();
}

void MemoryStore::BeginTransaction() {
    if (depth_++ == 0) {
        before_ = values_;
        doomed_ = false;
    }
}

void MemoryStore::EndTransaction(bool commit) {
    if (depth_ == 0) return;
    // The mark lasts until the next outermost begin, so an inner End(false) followed by an outer
    // End(true) still restores the copy.
    if (!commit) doomed_ = true;
    if (--depth_ > 0) return;
    if (doomed_) values_ = std::move(before_);
    before_.clear();
}
