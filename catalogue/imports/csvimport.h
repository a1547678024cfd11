// Article master data from semicolon-separated text files (a spreadsheet's export) into tCSV.
//
// Files are read as UTF-8 when they are valid UTF-8, else as Windows-1252. Fields are split at
// every ';' (no quoting: quotes are part of the text); one ';' that ends a line ends it and adds
// no field, so "a;b;" holds two fields and "a;b;;" three. An empty line has no field and is passed
// over silently; a line whose first field (the article number) is empty is skipped and reported.
// Values are trimmed and cut to the column's 100 characters (descriptions are not cut).
//
// Each line is written in a transaction of its own: a failure or a kill keeps whole lines.
#pragma once

#include "catalogue/products/batchrun.h"

#include <QString>
#include <QStringList>

namespace brisel {

class Catalogue;

QStringList SplitCsvLine(const QString &line);

// The information the maintenance commands show when a master or translation file has no
// header line among its first 101 lines; nothing is imported then.
QString CsvHeaderMissingText();

// Master file: header "PHOTOMETRIC;INHERITED;CATALOG", then article number, photometric file,
// inherited marker (non-empty: derived), catalogue, factory, name, English description. Rows are
// matched by CSV_ARTNO2; fields a line lacks leave the stored columns as they are.
BatchReport ImportMasterCsv(Catalogue &dm, const QString &path, const BatchProgress &progress = {});

// Translation file: header "PHOTOMETRIC;CATALOG", then the corrected article number (matched
// against CSV_ARTNO) and the description in field 6. language: 1 German, 2 French, 3 Italian.
BatchReport ImportTranslatedCsv(Catalogue &dm, const QString &path, int language, const BatchProgress &progress = {});

// Corrected-number file, no header: article number (matched against CSV_ARTNO2) and the
// corrected number, stored trimmed in CSV_ARTNO. Afterwards every row without a corrected
// number gets its master number.
BatchReport ImportCorrectedArticleNumbers(Catalogue &dm, const QString &path, const BatchProgress &progress = {});

}  // namespace brisel
