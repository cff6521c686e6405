#pragma once

namespace torvel {

// The screen's pointer while records change: the hourglass from a record
// source's Validate until its change is over. Every message and every
// command puts the normal pointer back.
namespace BusyPointer {

void wait();
void normal();

// The hourglass for as long as the outermost scope lives; a scope inside
// another one changes nothing.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

} // namespace BusyPointer
} // namespace torvel
