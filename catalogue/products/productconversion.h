// The conversion of catalogue products into exchange files: each product's distribution with the
// product's own data (lamp, names, dimensions), prepared as the conversion options say and written
// into one folder under the product's file name. Used by the conversion dialog and brisel-cli.
//
// The file name is the last component of PR_FNAME (after any '/', '\' or ':') with the format's
// extension ("INR" + the name for the INR text), always inside the folder; a product without a
// usable name or without a readable distribution is reported as skipped.
#pragma once

#include "calc/records/exchangefile.h"
#include "catalogue/products/batchfiles.h"

#include <QList>
#include <QString>
#include <functional>

namespace brisel {

class Catalogue;
struct ConvSettings;

struct ProductConversion {
    ExchangeFormat destination;
    ConversionOptions options;
    bool quadratic = false;
    QString folder;
    QString eulumdatExtension = QStringLiteral("LDT");  // of EULUMDAT files, without the dot
};

// The conversion the settings of section CONV choose (FMT 0..5: EULUMDAT, TM14, IES 86, 91, 95,
// INR; the indices of the step and symmetry lists), into DEST; EULUMDAT files get the extension
// of the setup ("extension for EULUM-DAT").
ProductConversion ConversionFromSettings(const ConvSettings &settings, bool quadratic,
                                         const QString &eulumdatExtension = QStringLiteral("LDT"));

// The path a product's file gets in folder; empty when PR_FNAME gives no usable name.
QString ProductConversionPath(const QString &folder, const QString &productFileName, int format,
                              const QString &eulumdatExtension = QStringLiteral("LDT"));

// Converts the products in the order given. An existing file is passed to ask (Yes writes, No
// skips the product, Cancel skips it and ends the run, All writes this and every later file);
// without ask existing files are kept and reported. A file that cannot be written is reported
// and the run goes on. report.changed counts the files written.
BatchReport ConvertProducts(Catalogue &dm, const QList<int> &products, const ProductConversion &conversion,
                            const OverwriteQuestion &ask = {}, const BatchProgress &progress = {});

}  // namespace brisel
