#pragma once
// Writes that belong together (the keys of one level result, of one purchase): the store
// applies them to its file in one transaction, so a kill leaves all of them or none.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Torvik::Store {

using StoredValue = std::variant<int, float, std::string>;

class WriteBatch {
public:
    struct Change {
        std::string Key;
        StoredValue Value;
        bool Delete = false;  // true: the key is deleted (Value unused)
    };

    WriteBatch& SetInt(std::string_view key, int value) { return Add(key, value, false); }
    WriteBatch& SetFloat(std::string_view key, float value) { return Add(key, value, false); }
    WriteBatch& SetString(std::string_view key, std::string_view value) { return Add(key, std::string(value), false); }
    WriteBatch& DeleteKey(std::string_view key) { return Add(key, 0, true); }

    bool Empty() const { return _changes.empty(); }
    /// In the order given; a key given twice ends with its last change.
    const std::vector<Change>& Changes() const { return _changes; }

private:
    WriteBatch& Add(std::string_view key, StoredValue value, bool remove) {
        _changes.push_back({std::string(key), std::move(value), remove});
        return *this;
    }

    std::vector<Change> _changes;
};

}  // namespace Torvik::Store
