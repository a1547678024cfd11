// Making a new catalogue: the base tables of the first layout and their fixed rows come from
// the schema script resources/brsl32.sql; the upgrade sequence then brings it up to date.
#pragma once

#include <QString>
#include <functional>

namespace brisel {

class CatalogueConnection;

// Creates a new, up-to-date catalogue at a location (cataloguelocation.h): a new file, which
// must not exist, or the tables in a server database that holds no catalogue yet. fill, when
// given, writes into the new catalogue inside the same transaction. On failure nothing is left
// behind. Throws CatalogueError.
void CreateCatalogue(const QString &location, const std::function<void(CatalogueConnection &)> &fill = {});

// The seed rows of resources/seedrows.sql (common lamp types and the product groups), a fill
// for CreateCatalogue.
void AddSeedRows(CatalogueConnection &connection);

// Runs the schema script alone, in one transaction: a catalogue in the first layout.
void CreateBaseTables(CatalogueConnection &connection);

}  // namespace brisel
