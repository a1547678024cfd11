// A whole catalogue copied to a new location: every row of every table of the catalogue, column
// for column, between any two locations (a file and a server in either direction, or two of a
// kind). Moves a team onto a server and makes backups of it.
#pragma once

#include <QString>

namespace brisel {

class MessageSink;

// Opens the source (which brings it up to date like every start) and creates the destination
// with the source's rows, reading the source in one consistent snapshot and writing the
// destination in one transaction: on failure nothing is left at the destination. A column the
// destination lacks fails the copy rather than lose it. Throws CatalogueError.
void CopyCatalogue(const QString &source, const QString &destination, MessageSink &sink);

}  // namespace brisel
