#pragma once
// Base of every loaded asset (pictures, sounds, data records, ...). Assets are shared, loaded once.
#include <string>

class Asset {
public:
    virtual ~Asset() = default;
    // The asset id: the path under content/ without extension.
    std::string id;
};
