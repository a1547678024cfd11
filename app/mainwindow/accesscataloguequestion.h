// A catalogue chosen at start or opened from the window that is an Access database of the Jet era
// (BRSL32.MDB as the Access program kept it): the program asks whether to move it into a new
// catalogue beside it, proposing the new file's path, moves it with a progress window and shows
// the report. The Access file is only read.
#pragma once

#include <QString>
#include <optional>

namespace brisel {

// The new catalogue to open instead; nothing when the user declines, stops or the move fails (its
// message shown).
std::optional<QString> AskToMigrateAccessCatalogue(const QString &accessFile);

}  // namespace brisel
