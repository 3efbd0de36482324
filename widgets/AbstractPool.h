#pragma once
// A stack of inactive objects handed out again instead of making new ones.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"

namespace Dazzlet {

template <class T>
class AbstractPool {
public:
    virtual ~AbstractPool() = default;

    int countActive() const { return m_countActive; }
    int countInactive() const { return static_cast<int>(pool.size()); }
    int count() const { return countActive() + countInactive(); }

    T Get() {
        T obj;
        if (!pool.empty()) {
            obj = pool.back();
            pool.pop_back();
            OnGetFromPool(obj);
        } else {
            obj = CreateNew();
            ProcessNew(obj);
        }
        ++m_countActive;
        return obj;
    }

    std::vector<T> Get(int count) {
        if (count <= 0) throw std::out_of_range("count");
        std::vector<T> out(static_cast<size_t>(count));
        for (auto& slot : out) slot = Get();
        return out;
    }

    // Fills every slot of the given array.
    void Get(std::vector<T>* array) {
        if (!array) throw std::invalid_argument("array");
        if (array->empty()) throw std::out_of_range("array.Length must be > 0");
        for (auto& slot : *array) slot = Get();
    }

    void Return(T obj) {
        // Anywhere in the stack, not only on top: a second copy would go to two users.
        if (std::find(pool.begin(), pool.end(), obj) != pool.end()) {
            Log::Error("Trying to destroy object that is already released to pool.");
            return;
        }
        OnReturnToPool(obj);
        pool.push_back(obj);
        --m_countActive;
    }

    void InitFillPool(unsigned initCount) {
        if (initCount == 0) return;
        std::vector<T> made(initCount);
        // All are taken before any goes back, since a Get and Return pair per pass would recycle
        // one object. On an empty pool, 3 raises the active count to 3, then leaves 0 active and 3
        // inactive.
        for (auto& slot : made) slot = Get();
        for (auto& obj : made) Return(obj);
    }

protected:
    virtual T CreateNew() { return T(); }
    virtual void ProcessNew(T) {}
    virtual void OnGetFromPool(T obj) = 0;
    virtual void OnReturnToPool(T obj) = 0;

    // Used as a stack: the last returned is handed out first.
    std::vector<T> pool;

private:
    int m_countActive = 0;
};

}  // namespace Dazzlet
