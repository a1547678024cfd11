// Adding picture and sketch files to the catalogue: each file is copied into the configured
// folder (unless it lies there already) and its name gets a tImage / tSketch row when no row
// holds it yet.
//
// A file of the same name already in the folder is never overwritten unasked: identical bytes
// need no copy; otherwise the caller decides to replace it, to keep both (the new file under
// the first free name "name_2.ext", "name_3.ext" ...), or to skip the file. Copies are
// written atomically, so a failure leaves the folder's file as it was.
#pragma once

#include "catalogue/products/catalogue.h"

#include <QStringList>
#include <functional>

namespace brisel {

enum class PictureTable { Image, Sketch };

enum class NameClash { Replace, KeepBoth, Skip };

struct PictureImportResult {
    QStringList added;     // names that got a new row
    QStringList copied;    // names written into the folder
    QStringList skipped;   // files left out by the caller's choice
    QStringList failures;  // "<file>: <reason>"
    QString lastName;      // the name of the last file taken, for the list to show
};

// A picture's bytes put into the folder under its name: nothing is written when the folder's file
// of that name holds these bytes; when it holds others, clash decides.
struct PlacedPicture {
    QString name;          // the name in the folder; empty when skipped or not written
    bool written = false;
    QString error;         // why it was not written
};
PlacedPicture PlacePicture(const QString &folder, const QString &name, const QByteArray &bytes,
                           const std::function<NameClash(const QString &existing)> &clash);

// The key of the row holding the name, the row added when there is none.
int PictureRow(Catalogue &dm, PictureTable table, const QString &name, bool *added = nullptr);

// clash: asked with the file and the folder's file of the same name when they differ.
PictureImportResult
ImportPictureFiles(Catalogue &dm, PictureTable table, const QString &folder, const QStringList &files,
                   const std::function<NameClash(const QString &file, const QString &existing)> &clash);

// The first name "base_N.ext" (N from 2) that no file in the folder has.
QString FreePictureName(const QString &folder, const QString &name);

// The key of the row with this name; -1 when there is none.
int FindPictureByName(Catalogue &dm, PictureTable table, const QString &name);

}  // namespace brisel
