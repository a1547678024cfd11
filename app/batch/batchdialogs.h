// The windows the batch commands open: the value dialog of each change command, the file
// dialogs of the article imports and the LEF list, the conversion dialog, the folder of the
// GLDF export and the overwrite question. The commands reach them through this class so that a test can answer them.
#pragma once

#include "catalogue/products/catalogue.h"
#include "catalogue/products/productchange.h"
#include "catalogue/products/productconversion.h"

#include <QString>
#include <optional>

class QWidget;

namespace brisel {

struct SetupData;

class BatchDialogs {
public:
    BatchDialogs(Catalogue &dm, SetupData &setup) : mDm(dm), mSetup(setup) {}
    virtual ~BatchDialogs() = default;

    // The change command's dialog opened on the product's values; the columns to write when its
    // result qualifies, nothing otherwise.
    virtual std::optional<CatalogueRow> AskChange(ProductChangeKind kind, const CatalogueRow &product, QWidget *parent);
    // The open dialog of the article files ("csv-files|*.csv"); empty when cancelled.
    virtual QString OpenCsvFile(QWidget *parent);
    // The save dialog of the LEF list; empty when cancelled.
    virtual QString SaveLefFile(QWidget *parent);
    // The conversion dialog on the settings (section CONV and the format folders); true on "OK".
    virtual bool EditConversion(QWidget *parent);
    // The folder the GLDF containers are written into, starting at start; empty when cancelled.
    virtual QString ChooseGldfFolder(const QString &start, QWidget *parent);
    // "File <path> already exists! Overwrite existing file?" with Yes, No, Cancel and All.
    virtual OverwriteAnswer AskOverwrite(const QString &path);

protected:
    Catalogue &mDm;
    SetupData &mSetup;
};

}  // namespace brisel
