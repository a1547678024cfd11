/*
 * Builds a GLDF product from a catalogue product and writes each one as a container file.
 * ProductGldf reads the product, loads its distribution and turns it into EULUMDAT bytes. It then
 * fills the header and adds texts, picture, sketch, dimensions, stored figures and the lamp; each
 * of these only adds what it finds. ExportGldf runs ProductGldf per product in a batch, gives
 * repeated luminaire numbers distinct names and lets BatchFiles handle existing files. A product's
 * first export stores its GLDF id in tProdukt, even when its container is then not written.
 */
#include "catalogue/products/productgldf.h"

#include "catalogue/products/lightsourcedata.h"

#include "catalogue/products/folderfile.h"
#include "catalogue/products/languagecolumn.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/products/productrecord.h"
#include "catalogue/settings/setupdata.h"
#include "catalogue/engine/sqlrun.h"
#include "gldf/gldfcontainer.h"
#include "gldf/gldfproduct.h"
#include "output/sheets/graphicfiles.h"
#include "output/sheets/runnames.h"
#include "photometry/formats/conversion.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/record/lvkformat.h"
#include "photometry/common/messagesink.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUuid>

#include <cmath>

namespace brisel {

namespace {

// The GLDF language codes of the program languages.
constexpr const char *kProgramLanguages[] = {"de", "en", "fr", "nl", "es"};

// The value is trimmed and converted; a NULL value gives an empty string.
std::string Utf8(const QVariant &value)
{
    return value.toString().trimmed().toStdString();
}

QString ProductName(const CatalogueRow &product, int key)
{
    return QStringLiteral("product %1 (%2)").arg(product.value(QStringLiteral("PR_QVNO")).toString()).arg(key);
}

// The product's GLDF id, given at its first export.
QString ProductGldfId(Catalogue &dm, int key, const CatalogueRow &product)
{
    // A stored id is reused, so a product keeps its product id across exports, while the
    // container's gldfId is new each time.
    const QString stored = product.value(QStringLiteral("PR_GLDFID")).toString();
    if (!stored.isEmpty())
        return stored;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Only a NULL column is filled, so an id stored in between is kept. The read-back returns
    // whichever id the row holds.
    RunSql(dm.MainDB(), QStringLiteral("UPDATE tProdukt SET PR_GLDFID = ? WHERE ID_PROD = ? AND PR_GLDFID IS NULL"),
           {id, key});
    return ScalarSql(dm.MainDB(), QStringLiteral("SELECT PR_GLDFID FROM tProdukt WHERE ID_PROD = ?"), {key}).toString();
}

// Names in the default language and in each language the product has a description in; the
// descriptions in their languages, the default language's being the one the program shows.
void AddTexts(Catalogue &dm, const CatalogueRow &product, const GldfExport &settings, GldfProduct &gldf)
{
    const std::string name = Utf8(product.value(QStringLiteral("PR_NAME")));
    // The default-language name is PR_NAME, or the luminaire number when the name is blank; every
    // other language later gets the same text.
    const std::string fallbackName = name.empty() ? Utf8(product.value(QStringLiteral("PR_QVNO"))) : name;
    gldf.name.push_back({gldf.defaultLanguage, fallbackName});
    QSqlQuery text = RunSql(dm.MainDB(), QStringLiteral("SELECT * FROM tText WHERE ID_TXT = ?"),
                            {product.value(QStringLiteral("ID_TXT"))});
    // Without a tText row the product keeps that single name and has no description.
    if (!text.next())
        return;
    const std::string shown = Utf8(text.value(LanguageColumn(QStringLiteral("TXT_LUM"), settings.language)));
    std::string first;
    for (const GldfDescriptionColumn &column : kGldfDescriptions) {
        const std::string description = Utf8(text.value(QLatin1String(column.column)));
        // The default language is skipped here because its description is put first below, taken
        // from the shown text.
        if (description.empty() || column.language == gldf.defaultLanguage)
            continue;
        gldf.description.push_back({column.language, description});
        // Each language with a description also gets a name, so names and descriptions cover the
        // same languages.
        gldf.name.push_back({column.language, fallbackName});
        if (first.empty())
            first = description;
    }
    // The default description is the shown text, or the first other-language one in column order
    // when that is blank; with neither, none is added.
    if (!shown.empty() || !first.empty())
        gldf.description.insert(gldf.description.begin(), {gldf.defaultLanguage, shown.empty() ? first : shown});
}

void AddFigures(Catalogue &dm, int key, GldfFigures &figures)
{
    QSqlQuery row = RunSql(dm.MainDB(), QStringLiteral("SELECT * FROM tFigures WHERE ID_PROD = ?"), {key});
    if (!row.next())
        return;
    const auto figure = [&row](const char *column) -> std::optional<double> {
        const QVariant value = row.value(QLatin1String(column));
        bool ok = false;
        const double number = value.toDouble(&ok);
        // NULL, or text that is not a number, counts as absent.
        return value.isNull() || !ok ? std::nullopt : std::optional<double>(number);
    };
    const auto ratio = [&figure](const char *column) -> std::optional<double> {
        const std::optional<double> percent = figure(column);
        // Per cent becomes a fraction: FIG_LOR 85 gives 0.85, while values outside 0 to 100 are
        // dropped.
        return percent && *percent >= 0 && *percent <= 100 ? std::optional<double>(*percent / 100) : std::nullopt;
    };
    const auto axes = [&figure](const char *c0, const char *c90) -> std::optional<GldfAxes> {
        const std::optional<double> first = figure(c0), second = figure(c90);
        // Both axes are given or neither is, so a value stored for C0 only is left out.
        return first && second ? std::optional<GldfAxes>(GldfAxes{*first, *second}) : std::nullopt;
    };
    figures.lightOutputRatio = ratio("FIG_LOR");
    figures.downwardFluxFraction = ratio("FIG_DOWN");
    if (const std::optional<double> efficacy = figure("FIG_LMW"); efficacy && *efficacy >= 0 && *efficacy <= 683)
        figures.luminousEfficacy = efficacy;
    figures.halfPeakDivergence = axes("FIG_BEAM0", "FIG_BEAM90");
    figures.tenthPeakDivergence = axes("FIG_FIELD0", "FIG_FIELD90");
    figures.ugr = axes("FIG_UGR0", "FIG_UGR90");
    std::string code;
    for (const char *column : {"FIG_CIE1", "FIG_CIE2", "FIG_CIE3", "FIG_CIE4", "FIG_CIE5"}) {
        const std::optional<double> value = figure(column);
        // Any of the five missing ends the function with cieFluxCode unset; this is the last step,
        // so nothing else is skipped.
        if (!value)
            return;
        // Each value is rounded and the five are joined by spaces: 96.4, 100, 99.6, 92 and 84 give
        // "96 100 100 92 84".
        code += (code.empty() ? "" : " ") + std::to_string(int(std::lround(*value)));
    }
    figures.cieFluxCode = code;
}

// A whole number that a text begins with ("3000 K", "80"), within the range.
std::optional<int> LeadingNumber(const QString &text, int lowest, int highest)
{
    // The text is cut at its first non-digit: "3000 K" gives "3000", while "Ra 80" gives an empty
    // part that fails toInt.
    const QString digits = text.trimmed().section(QRegularExpression(QStringLiteral("[^0-9]")), 0, 0);
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok && value >= lowest && value <= highest ? std::optional<int>(value) : std::nullopt;
}

// A fixed light source when the lamp's name, watts and flux are known.
void AddLightSource(Catalogue &dm, const CatalogueRow &product, GldfProduct &gldf)
{
    QSqlQuery lamp = RunSql(dm.MainDB(),
                            QStringLiteral("SELECT LAMP_NAME, LAMP_FLUX, LAMP_WATT, LAMP_FW, LAMP_TC FROM tLampen WHERE ID_LAMP = ?"),
                            {product.value(QStringLiteral("ID_LAMP"))});
    if (!lamp.next())
        return;
    // A PR_LAMPNO of 0 or NULL counts as one lamp.
    const int count = std::max(1, product.value(QStringLiteral("PR_LAMPNO")).toInt());
    const double flux = lamp.value(1).toDouble() * count;
    const double systemPower = product.value(QStringLiteral("PR_SYSPOWER")).toDouble();
    // The system power wins; without it the lamp wattage is multiplied by the count. Two lamps of
    // 3000 lm and 25 W give 6000 lm and 50 W.
    const double watts = systemPower > 0 ? systemPower : lamp.value(2).toDouble() * count;
    const std::string name = Utf8(lamp.value(0));
    // Without a name, a flux or a power, no light source is given at all.
    if (name.empty() || flux <= 0 || watts <= 0)
        return;
    GldfLightSource source;
    source.name = {{gldf.defaultLanguage, count > 1 ? std::to_string(count) + " x " + name : name}};
    source.ratedInputPower = watts;
    source.ratedLuminousFlux = flux;
    // The light-source data where given, else what the lamp's colour texts begin with.
    const LightSourceData data = ProductLightSource(dm, product);
    // A negative stored Ra counts as missing, so the lamp's colour-rendering text is used instead.
    source.colourRendering = data.ra && *data.ra >= 0 ? data.ra : LeadingNumber(lamp.value(3).toString(), 20, 100);
    source.colourTemperature = data.cctKelvin ? data.cctKelvin : LeadingNumber(lamp.value(4).toString(), 1000, 20000);
    source.flickerPstLM = data.pstLM;
    source.stroboscopicSVM = data.svm;
    source.lifetimeHours = data.lifeHours;
    if (data.lifeL)
        source.lumenMaintenance = *data.lifeL / 100.0;
    gldf.lightSource = source;
}

// The picture or sketch as an image file of the container, when its file can be read.
void AddPicture(const QString &folder, const QVariant &storedName, const char *imageType, GldfProduct &gldf)
{
    const QString path = FolderFile(folder, storedName.toString());
    const QString suffix = QFileInfo(path).suffix().toLower();
    // "jpeg" is treated as "jpg", so it passes the type list below.
    const QString type = suffix == QLatin1String("jpeg") ? QStringLiteral("jpg") : suffix;
    // Only jpg, png and svg are embedded; other types and empty paths are skipped without a
    // reason.
    if (path.isEmpty() || !(type == QLatin1String("jpg") || type == QLatin1String("png") || type == QLatin1String("svg")))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    GldfFile image;
    // The id depends on call order: the first image embedded is "picture" and any later one is
    // "sketch". A readable sketch with no picture before it is therefore "picture".
    image.id = gldf.pictures.empty() ? "picture" : "sketch";
    image.contentType = "image/" + type.toStdString();
    image.name = QFileInfo(path).fileName().toStdString();
    // A name already in the container, the EULUMDAT file's included, gets the id as a prefix: a
    // second "a.png" becomes "sketch-a.png".
    for (const GldfFile &other : gldf.files)
        if (other.name == image.name)
            image.name = image.id + "-" + image.name;
    const QByteArray bytes = file.readAll();
    image.bytes.assign(bytes.constData(), size_t(bytes.size()));
    gldf.pictures.push_back({image.id, imageType});
    gldf.files.push_back(std::move(image));
}

}  // namespace

std::optional<GldfContact> GldfContactOf(const UserSettings &address)
{
    static const QRegularExpression email(QStringLiteral("[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}"));
    GldfContact contact;
    contact.phone = address.telephone.trimmed().toStdString();
    contact.email = address.email.trimmed().toStdString();
    contact.website = address.web.trimmed().toStdString();
    // The address lines plus line7 form the contact lines; blank ones are dropped and the rest are
    // trimmed.
    QStringList lines(address.addressLines.begin(), address.addressLines.end());
    lines << address.line7;
    for (const QString &line : std::as_const(lines)) {
        if (line.trimmed().isEmpty())
            continue;
        contact.lines.push_back(line.trimmed().toStdString());
        // Settings of earlier releases keep the address in a line.
        if (const QRegularExpressionMatch match = email.match(line); match.hasMatch() && contact.email.empty())
            contact.email = match.captured().toStdString();
    }
    // A contact needs an e-mail address; without one the header gets no contact.
    return contact.email.empty() ? std::nullopt : std::optional<GldfContact>(contact);
}

bool ProductGldf(Catalogue &dm, int productKey, const GldfExport &settings, GldfProduct &gldf, QString &why)
{
    const CatalogueRow product = ReadProduct(dm, productKey);
    if (product.isEmpty()) {
        why = QStringLiteral("product %1: not in the catalogue").arg(productKey);
        return false;
    }
    PhotometricRecord record;
    // Reader messages are collected here and not passed on.
    CollectingMessageSink messages;
    record.SetMessageSink(&messages);
    const QString name = ProductName(product, productKey);
    if (!LoadProductRecord(dm, productKey, record, false)) {
        why = name + QStringLiteral(": no readable distribution");
        return false;
    }
    PrepareExchangeFile(record, lfEulumdat, {});
    GldfFile ldt;
    ldt.id = "eulumdat";
    ldt.contentType = "ldc/eulumdat";
    // Named as catalogue convert names it (the file's name is written into it), else after the
    // luminaire number.
    const QString exportName =
        QFileInfo(ProductConversionPath(QStringLiteral("."), product.value(QStringLiteral("PR_FNAME")).toString(), lfEulumdat))
            .fileName();
    const QString part = LuminaireFileNamePart(product.value(QStringLiteral("PR_QVNO")).toString());
    // The conversion's file name is used first, then the luminaire-number part with ".ldt", then
    // "photometry.ldt".
    ldt.name = !exportName.isEmpty() ? exportName.toStdString()
                                     : (part.isEmpty() ? QStringLiteral("photometry") : part).toStdString() + ".ldt";
    if (!ExchangeFileBytes(record, {lfEulumdat, nullptr}, ldt.name, ldt.bytes)) {
        why = name + QStringLiteral(": the EULUMDAT file cannot be written");
        return false;
    }
    // Out-of-range languages clamp to the ends of the list: 7 gives "es" and -1 gives "de".
    const int language = std::clamp(settings.language, 0, int(std::size(kProgramLanguages)) - 1);
    gldf.manufacturer = Utf8(ScalarSql(dm.MainDB(), QStringLiteral("SELECT MANU_NAME FROM tManu WHERE ID_MANU = ?"),
                                       {product.value(QStringLiteral("ID_MANU"))}));
    gldf.application = settings.application.toStdString();
    gldf.creationTime = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    gldf.gldfId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    // This must be set before AddTexts, which files the first name and description under it.
    gldf.defaultLanguage = kProgramLanguages[language];
    gldf.contact = settings.contact;
    gldf.productId = ProductGldfId(dm, productKey, product).toStdString();
    gldf.productNumber = Utf8(product.value(QStringLiteral("PR_QVNO")));
    AddTexts(dm, product, settings, gldf);
    gldf.photometryFileId = ldt.id;
    // The EULUMDAT file goes into files first, so picture names are checked against it.
    gldf.files.push_back(std::move(ldt));
    AddPicture(settings.pictureFolder, ScalarSql(dm.MainDB(), QStringLiteral("SELECT IMG_NAME FROM tImage WHERE ID_IMG = ?"),
                                                 {product.value(QStringLiteral("ID_IMG"))}),
               "Product Picture", gldf);
    AddPicture(settings.sketchFolder, ScalarSql(dm.MainDB(), QStringLiteral("SELECT SKT_NAME FROM tSketch WHERE ID_SKT = ?"),
                                                {product.value(QStringLiteral("ID_SKT"))}),
               "Technical Sketch", gldf);
    const int length = product.value(QStringLiteral("PR_LEN")).toInt();
    const int width = product.value(QStringLiteral("PR_WID")).toInt();
    const int height = product.value(QStringLiteral("PR_HGT")).toInt();
    // Dimensions are given only when length and height are positive; a missing width takes the
    // length, so 600, 0, 80 becomes 600 × 600 × 80.
    if (length > 0 && height > 0) {
        gldf.length = length;
        gldf.width = width > 0 ? width : length;  // a round luminaire: its diameter
        gldf.height = height;
    }
    AddFigures(dm, productKey, gldf.figures);
    AddLightSource(dm, product, gldf);
    return true;
}

BatchReport ExportGldf(Catalogue &dm, const QList<int> &products, const GldfExport &settings, const OverwriteQuestion &ask,
                       const BatchProgress &progress)
{
    BatchReport report;
    BatchFiles files(report, ask);
    RunNames names;  // two products with one luminaire number get two containers
    // Each product gives either a skip reason or what files.Add returns.
    RunBatch(int(products.size()), [&](int i) -> BatchSkip {
        GldfProduct gldf;
        QString why;
        if (!ProductGldf(dm, products[i], settings, gldf, why))
            return why;
        const QString name = QStringLiteral("product %1 (%2)").arg(QString::fromStdString(gldf.productNumber)).arg(products[i]);
        const QString part = LuminaireFileNamePart(QString::fromStdString(gldf.productNumber));
        // A number that yields no file-name part cannot name a container, so the product is
        // skipped although its content was built.
        if (part.isEmpty())
            return name + QStringLiteral(": no file name can be made from the luminaire number");
        // Take gives each use of a part its own name, so two products do not write the same path.
        const QString path = QDir(settings.folder).filePath(names.Take(part) + QStringLiteral(".gldf"));
        // Claim decides about an existing file at the path; a returned skip keeps that file.
        if (BatchSkip kept = files.Claim(path, name))
            return kept;
        std::string zip, error;
        if (!WriteGldf(gldf, zip, error))
            return name + QStringLiteral(": not written: ") + QString::fromStdString(error);
        return files.Add(path, zip, name);
    }, report, progress);
    // Commit runs once, after all products.
    files.Commit();
    return report;
}

}  // namespace brisel
