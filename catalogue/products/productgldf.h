// GLDF containers of catalogue products: one .gldf per product, named as the graphic files of
// the product (its luminaire number), holding its distribution as EULUMDAT (written as the
// conversion writes it), its stored figures, lamp, names, descriptions, picture and sketch.
// Each container passes the GLDF checks before it is written; one that would not is reported
// and not written. A product gets its GLDF product id (PR_GLDFID) at its first export and keeps it.
#pragma once

#include "catalogue/products/batchrun.h"
#include "catalogue/products/productconversion.h"
#include "gldf/gldfproduct.h"

#include <QList>
#include <QString>

namespace brisel {

class Catalogue;
struct UserSettings;

// The description columns of tText and the GLDF languages of their texts.
struct GldfDescriptionColumn {
    const char *column;
    const char *language;
};
inline constexpr GldfDescriptionColumn kGldfDescriptions[] = {
    {"TXT_LUM07", "de"}, {"TXT_LUM09", "en"}, {"TXT_LUM12", "fr"}, {"TXT_LUM16", "it"}};

struct GldfExport {
    QString folder;
    QString application;      // "Brisel 0.1"
    int language = 1;         // the default language: 0 German, 1 English, 2 French, 3 Dutch, 4 Spanish
    QString pictureFolder;    // where IMG_NAME and SKT_NAME lie
    QString sketchFolder;
    std::optional<GldfContact> contact;  // the header's contact
};

// The setup's address as the header's contact: its e-mail address (else the first one its lines
// hold), the telephone, the web address and the lines; nothing without an e-mail address.
std::optional<GldfContact> GldfContactOf(const UserSettings &address);

// The container's content for a product whose distribution is loaded; false with the reason
// when the product or its distribution is missing.
bool ProductGldf(Catalogue &dm, int productKey, const GldfExport &settings, GldfProduct &product, QString &why);

// Writes the containers of the products in the order given; existing files as ConvertProducts
// keeps or replaces them. report.changed counts the files written.
BatchReport ExportGldf(Catalogue &dm, const QList<int> &products, const GldfExport &settings,
                       const OverwriteQuestion &ask = {}, const BatchProgress &progress = {});

}  // namespace brisel
