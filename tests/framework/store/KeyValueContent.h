#pragma once
// Everything a key-value store holds, key by key, for the store's tests to compare.

#include <map>
#include <string>

#include "native/KeyValueFile.h"

namespace storetest {

using Content = std::map<std::string, std::string>;

inline Content ContentOf(const native::KeyValueFile& store) {
    Content content;
    for (const std::string& key : store.Keys()) content[key] = store.Get(key).value_or("<none>");
    return content;
}

}  // namespace storetest
