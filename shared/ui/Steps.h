#pragma once

#include "store/DataError.h"

#include <functional>
#include <initializer_list>

namespace torvel {

// Runs each step in turn; a DataError ends only its own step and the next
// one still runs. A window's policy for its display steps (captions, lists,
// look-ups), whose failures are passed over one by one; the store itself
// never passes an error over. Returns false when any step failed.
inline bool runIgnoringErrors(std::initializer_list<std::function<void()>> steps)
{
    bool all = true;
    for (const auto& step : steps) {
        try {
            step();
        } catch (const DataError&) {
            all = false;
        }
    }
    return all;
}

} // namespace torvel
