// Making a new catalogue: the base tables of the first layout and their fixed rows come from
// the schema script resources/brsl32.sql; the upgrade sequence then brings it up to date.
#pragma once

#include <QString>

namespace brisel {

class CatalogueConnection;

// Creates a new, up-to-date catalogue file; fails when the file exists. On failure nothing is
// left behind. Throws CatalogueError.
void CreateCatalogue(const QString &path);

// Runs the schema script alone, in one transaction: a catalogue in the first layout.
void CreateBaseTables(CatalogueConnection &connection);

}  // namespace brisel
