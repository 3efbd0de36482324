#pragma once
// One problem in a content file: where it sits and why. The loaders throw it while building and turn
// it into the one log line of the failed load; it never leaves platform/content.
#include <string>

struct ContentError {
    std::string object;     // the object path, when the value belongs to an object
    std::string component;  // the component (or transform) type the field belongs to
    std::string field;      // "m_Cells[2].Item"
    std::string why;

    // "Board/Tiles, component 'Board', field 'm_Cells[2]': no object at '../Nope'"
    std::string Describe() const;
    // The same place with another reason.
    ContentError Because(std::string reason) const {
        ContentError e = *this;
        e.why = std::move(reason);
        return e;
    }
    ContentError Field(const std::string& name) const {
        ContentError e = *this;
        e.field = e.field.empty() ? name : e.field + "." + name;
        return e;
    }
    ContentError Index(size_t i) const {
        ContentError e = *this;
        e.field += "[" + std::to_string(i) + "]";
        return e;
    }
};
