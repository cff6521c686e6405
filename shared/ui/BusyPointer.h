#pragma once

namespace torvel {

// The screen's pointer while records change: the hourglass from a record
// source's Validate to its Reposition. A change that fails raises no
// Reposition, so commands, loads and every message put the normal pointer
// back themselves.
namespace BusyPointer {

void wait();
void normal();

} // namespace BusyPointer
} // namespace torvel
