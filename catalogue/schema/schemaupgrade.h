// Brings a catalogue of any earlier layout up to date and opens the standing queries, in one
// fixed order. Each structure has a probe; only a failing probe runs its upgrade. A catalogue
// that is up to date sees the probes and the standing queries and nothing else.
//
// Each upgrade runs in its own write transaction and probes again once it holds the write lock,
// so an interrupted upgrade leaves no half-added step, and two programs starting on the same old
// catalogue upgrade it once.
#pragma once

#include <QString>
#include <functional>

namespace brisel {

class CatalogueConnection;

// Throws CatalogueError with the database's message when an upgrade or a standing query fails.
// upgrading (when given) is called once, before the first step that changes the catalogue.
void UpgradeSchema(CatalogueConnection &connection, const std::function<void()> &upgrading = {});

// For rows brought into an up-to-date catalogue from one of an earlier layout: gives the columns
// that layout lacked the values their upgrade gives existing rows (flux factor, group codes, lamp
// groups, file hashes). held(table, column) says whether the earlier layout had the structure a
// step adds (column "*" for a table).
void FillUpgradedColumns(const CatalogueConnection &connection,
                         const std::function<bool(const QString &table, const QString &column)> &held);

}  // namespace brisel
