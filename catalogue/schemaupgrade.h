// Brings a catalogue of any earlier layout up to date and opens the standing queries, in one
// fixed order. Each structure has a probe; only a failing probe runs its upgrade. A catalogue
// that is up to date sees the probes and the standing queries and nothing else.
//
// Each upgrade runs in its own write transaction and probes again once it holds the write lock,
// so an interrupted upgrade leaves no half-added step, and two programs starting on the same old
// catalogue upgrade it once.
#pragma once

namespace brisel {

class CatalogueConnection;

// Throws CatalogueError with the database's message when an upgrade or a standing query fails.
void UpgradeSchema(CatalogueConnection &connection);

}  // namespace brisel
