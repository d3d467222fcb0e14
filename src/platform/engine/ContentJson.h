#pragma once
// The JSON type of content files. Its objects remember which keys code asked
// for, so after a component has read its fields the builder can name every key
// that nothing read: a misspelt or stale key is an error instead of a silent no-op.

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace Torvik::Engine {

/// The last key looked up in any content object on this thread; the builder names it when a
/// conversion of that key's value throws.
struct ContentLookup {
    const void* Object = nullptr;
    std::string Key;
};
ContentLookup& LastContentLookup();

/// An object map that records every key asked for through find, count or contains (nlohmann's
/// contains, value, at and const operator[] all go through find).
/// Building (the parser, operator[] on a mutable object) records nothing.
template <class Key, class Value, class... Rest>
class ContentMap : public std::map<Key, Value, Rest...> {
    using Base = std::map<Key, Value, Rest...>;

public:
    using Base::Base;

    template <class K>
    typename Base::iterator find(const K& key) {
        Note(key);
        return Base::find(key);
    }
    template <class K>
    typename Base::const_iterator find(const K& key) const {
        Note(key);
        return Base::find(key);
    }
    template <class K>
    typename Base::size_type count(const K& key) const {
        Note(key);
        return Base::count(key);
    }
    template <class K>
    bool contains(const K& key) const {
        Note(key);
        return Base::find(key) != Base::end();
    }
    /// True once code asked for `key` (whether or not it is present).
    bool WasRead(std::string_view key) const { return _read.count(key) > 0; }
    /// Every key asked for so far, present or not.
    const std::set<std::string, std::less<>>& ReadKeys() const { return _read; }

private:
    template <class K>
    void Note(const K& key) const {
        std::string_view k(key);
        if (!_read.count(k)) _read.emplace(k);
        auto& last = LastContentLookup();
        last.Object = this;
        last.Key.assign(k);
    }

    mutable std::set<std::string, std::less<>> _read;
};

using Json = nlohmann::basic_json<ContentMap>;

}  // namespace Torvik::Engine
