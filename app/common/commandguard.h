// What every command of a window needs around its work: database errors shown in the error
// box instead of leaving the event loop, and the hourglass while a long command runs.
#pragma once

#include <functional>

namespace brisel {

// Runs the command; a CatalogueError stops it and is shown in the error box. Returns whether
// the command ran to its end.
bool RunGuarded(const std::function<void()> &command);

// The hourglass cursor while the object lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

}  // namespace brisel
