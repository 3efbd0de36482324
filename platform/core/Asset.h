#pragma once
// Base of every loaded asset (pictures, sounds, data records, ...). Assets are shared, loaded once.
#include <string>
#include <vector>

class Asset {
public:
    virtual ~Asset() = default;
    // Once a data asset's fields are read from its file: a value nothing can use is set to the
    // nearest usable one and named in `problems` ("field 'ROW' is 1000; ..."), which the loader logs.
    virtual void CheckFields(std::vector<std::string>& problems) { (void)problems; }
    // The asset id: the path under content/ without extension.
    std::string id;
};
