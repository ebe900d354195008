#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "level/file/level_value.h"

// The per-template values of one entry, every value its template takes (the file's or the default), in the
// order the catalogue declares them. Reading a name the template does not declare, or as another type, logs an
// error and answers a zero value: it is a mistake in the game's catalogue, not in the level file.
class LevelValues {
public:
    // Sets a value, replacing one of the same name.
    void Set(std::string name, LevelValue value);
    // The value, or null.
    const LevelValue* Find(std::string_view name) const;

    bool Bool(std::string_view name) const;
    int Integer(std::string_view name) const;
    float Number(std::string_view name) const;
    const std::string& Text(std::string_view name) const;
    engine::Vector3 Vector(std::string_view name) const;

    const std::vector<std::pair<std::string, LevelValue>>& items() const { return items_; }
    bool operator==(const LevelValues&) const = default;

private:
    template <class T>
    const T* Read(std::string_view name, const char* type) const;

    std::vector<std::pair<std::string, LevelValue>> items_;
};
