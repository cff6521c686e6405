#pragma once

#include "store/DataError.h"

#include <functional>
#include <initializer_list>

namespace torvel {

// Runs each step in turn; a DataError ends only its own step and the next
// one still runs. For display steps whose failures are meant to be passed
// over one by one. Returns false when any step failed.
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
