/*
 * Connects the stored setup to the data sheet output. DataSheetFlag maps a diagram kind to a
 * member pointer of DiagramChoice, which DataSheetKinds reads for every page kind. DataSheetLayout
 * gathers the border, language, summary, logo and address footer. ReadProductPictures and
 * ProductSheetLightSource fetch the extras of one product. ForEachProductSheet loads each product
 * into one reused record and passes it to the caller's sheet callback until the callback returns
 * false.
 */
#include "catalogue/products/productdatasheets.h"

#include "catalogue/products/folderfile.h"
#include "catalogue/products/languagecolumn.h"
#include "catalogue/products/lightsourcedata.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/products/productrecord.h"
#include "catalogue/settings/setupdata.h"
#include "catalogue/engine/sqlrun.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

bool DiagramChoice::*DataSheetFlag(DiagramKind kind)
{
    using K = DiagramKind;
    switch (kind) {
    case K::Polar: return &DiagramChoice::POLAR;
    case K::Cone: return &DiagramChoice::Kegel;
    case K::Cartesian: return &DiagramChoice::kartes;
    case K::Isolux: return &DiagramChoice::ISO1;
    case K::IntensityTable: return &DiagramChoice::LVTable;
    case K::FloorIlluminance: return &DiagramChoice::BBK;
    case K::RoadIlluminance: return &DiagramChoice::EAvGrf;
    case K::RoadLuminance: return &DiagramChoice::LAvGrf;
    case K::PlanningAidIlluminance: return &DiagramChoice::PLANAID;
    case K::PlanningAidLuminance: return &DiagramChoice::PLANAIDL;
    case K::PlanningAidTable: return &DiagramChoice::PLANTAB;
    case K::UtilisationFactors: return &DiagramChoice::UTIFACT;
    case K::Soellner: return &DiagramChoice::SOELLNER;
    case K::Ugr: return &DiagramChoice::UGR;
    case K::Luminance: return &DiagramChoice::LUMDIAG;
    // Kinds without a page flag get null, so DataSheetKinds leaves them unchosen.
    default: return nullptr;
    }
}

DiagramKindSet DataSheetKinds(const SetupData &setup)
{
    // Value-initialised, so any kind missing from SheetPageKinds or without a flag stays false.
    DiagramKindSet kinds{};
    for (const DiagramKind kind : SheetPageKinds())
        if (const auto flag = DataSheetFlag(kind))
            kinds[size_t(kind)] = setup.dataSheetChoice.*flag;
    return kinds;
}

QString AddressFooter(const UserSettings &user)
{
    QStringList parts;
    // Blank address lines are dropped, and the others are trimmed.
    for (const QString &line : user.addressLines)
        if (!line.trimmed().isEmpty())
            parts << line.trimmed();
    // Telephone, fax, e-mail and web address unless an address line already gives them.
    const auto add = [&parts](const QString &label, const QString &value) {
        const QString trimmed = value.trimmed();
        // This is a substring test on everything collected so far: an address line "Tel. 123"
        // already holds "123", so the telephone is not added again.
        if (!trimmed.isEmpty() && !parts.join(u'\n').contains(trimmed))
            parts << label + trimmed;
    };
    add(QStringLiteral("Tel. "), user.telephone);
    add(QStringLiteral("Fax "), user.fax);
    // E-mail and web address are added without a label.
    add(QString(), user.email);
    add(QString(), user.web);
    // The parts are joined with spaced middle dots; with no parts the result is an empty string.
    return parts.join(QStringLiteral("  \u00b7  "));
}

SheetLayout DataSheetLayout(const SetupData &setup)
{
    SheetLayout layout;
    layout.border = setup.print.leftBorder;
    layout.language = ProgramLanguageCode(setup.misc.language);
    layout.summary = setup.dataSheetChoice.SUMMARY;
    layout.productInformation = setup.dataSheetChoice.PRODINFO;
    layout.tm5 = setup.print.tm5Table;
    // Without printLogo the layout keeps its own logo value.
    if (setup.report.printLogo)
        layout.logo = setup.user.logo;
    if (setup.misc.printAddress)
        layout.footer = AddressFooter(setup.user);
    return layout;
}

ProductPictures ReadProductPictures(Catalogue &dm, int productKey, const SetupData &setup)
{
    const auto name = [&dm, productKey](const char *sql) {
        // With no image or sketch row the query gives null, so FolderFile receives an empty name.
        return ScalarSql(dm.MainDB(), QLatin1String(sql), {productKey}).toString();
    };
    return {FolderFile(setup.files.pictureFolder,
                       name("SELECT IMG_NAME FROM tImage JOIN tProdukt ON tProdukt.ID_IMG = tImage.ID_IMG "
                            "WHERE tProdukt.ID_PROD = ?")),
            FolderFile(setup.files.sketchFolder,
                       name("SELECT SKT_NAME FROM tSketch JOIN tProdukt ON tProdukt.ID_SKT = tSketch.ID_SKT "
                            "WHERE tProdukt.ID_PROD = ?"))};
}

LightSourceData ProductSheetLightSource(Catalogue &dm, int productKey)
{
    // A missing product gives an empty row, so the data has no figures and mainsOperated is true.
    return ProductLightSource(dm, ReadProduct(dm, productKey));
}

QStringList ForEachProductSheet(Catalogue &dm, const QList<int> &products, bool quadratic,
                                const std::function<bool(PhotometricRecord &record, int position)> &sheet,
                                std::vector<CheckFinding> *findings)
{
    QStringList skipped;
    PhotometricRecord record;
    // Positions count every product, skipped ones included: if the first fails to load, the second
    // still gets 2.
    int position = 0;
    for (const int key : products) {
        ++position;
        if (!LoadProductRecord(dm, key, record, quadratic, findings)) {
            const QString article =
                ScalarSql(dm.MainDB(), QStringLiteral("SELECT PR_QVNO FROM tProdukt WHERE ID_PROD = ?"), {key})
                    .toString();
            skipped << QStringLiteral("%1 (%2)").arg(article).arg(key);
            continue;
        }
        // When sheet returns false, later products are neither loaded nor listed as skipped.
        if (!sheet(record, position))
            break;
    }
    return skipped;
}

}  // namespace brisel
