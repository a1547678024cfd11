/*
 * Reads and writes the whole SetupData as an INI file through one set of visitor templates, so
 * each section, key and range is named in one place. VisitAll walks the sections in a fixed order
 * and calls section, text, integer, boolean, real, fixedReal and list on whatever Io it gets:
 * SettingsReader parses stored text into the fields, and SettingsWriter formats the fields as
 * text. Io::Reading picks out steps that apply in one direction only, such as defaulting empty
 * folders or reading the DB section. ReadSetupData starts from defaults, collects a note for each
 * refused value and then derives dependent values; WriteSetupData writes a copy and reports
 * whether the file was stored.
 */
#include "catalogue/settings/settingsstore.h"

#include "calc/road/roadclasses.h"
#include "calc/road/roadsurface.h"
#include "calc/glare/ugr.h"
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/engine/cataloguelocation.h"
#include "catalogue/settings/settingranges.h"
#include "catalogue/settings/setupdata.h"
#include "catalogue/settings/settingstext.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <optional>
#include <type_traits>

namespace brisel {

namespace {

// Both directions use this limit: the reader cuts the stored list text to it, and the writer stops
// before an entry that would go past it, so a written list reads back whole.
constexpr int kListChars = 80;  // longest plane or iso-line list text
// The key prefixes of the LEF limit rows; a column adds its letter A-F.
constexpr const char *kLefRowKeys[4] = {"IN", "ID", "DI", "AD"};

// Joins with exactly one slash: both "/data/" and "/data" with "GRAFIK" give "/data/GRAFIK".
QString AddName(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// Reads every value into its field. A number outside the range of its field is not used: the
// field keeps its default and a note names the file, the section and the key.
class SettingsReader {
public:
    // Lets the visitors pick steps for one direction at compile time with if constexpr.
    static constexpr bool Reading = true;

    // Keeps references to the settings and the notes list, so both must outlive the reader;
    // shownName is the file name that each note starts with.
    SettingsReader(QSettings &settings, const QString &shownName, QStringList &notes)
        : mSettings(settings), mShownName(shownName), mNotes(notes)
    {
    }

    // Each later key is looked up as section/key until the next call, so every visitor sets its
    // section before its keys.
    void section(const QString &name) { mSection = name; }

    // A missing key leaves the field as it was; maxLength cuts the stored text, so 3 keeps "ldt"
    // of "ldtx", and -1 keeps it whole.
    void text(const QString &key, QString &value, int maxLength = -1)
    {
        if (const auto raw = Raw(key, QStringLiteral(", ")))
            value = maxLength >= 0 ? raw->left(maxLength) : *raw;
    }

    // The default range is the range of the field's type, so a stored 70000 for a 2-byte field is
    // refused instead of wrapping. Text that is not an integer is skipped without a note; a number
    // outside the range keeps the field and adds a note that gives the current value as the
    // fallback.
    template <class T>
    void integer(const QString &key, T &value, const ValueRange &range = TypeRange<T>())
    {
        const auto raw = Raw(key, QStringLiteral(","));
        const auto number = raw ? ParseSettingsInteger(*raw) : std::nullopt;
        if (number && Fits(key, *raw, double(*number), QString::number(value), range))
            value = static_cast<T>(*number);
    }

    // Any parsed integer other than 0 reads as true, so "2" is true; text that is not an integer
    // leaves the field unchanged and adds no note.
    void boolean(const QString &key, bool &value)
    {
        const auto raw = Raw(key, QStringLiteral(","));
        if (const auto number = raw ? ParseSettingsInteger(*raw) : std::nullopt)
            value = *number != 0;
    }

    // Works like integer, but parses a real and shows the fallback in the note in the same format
    // the writer uses for reals.
    template <class T>
    void real(const QString &key, T &value, const ValueRange &range)
    {
        const auto raw = Raw(key, QStringLiteral(","));
        const auto number = raw ? ParseSettingsReal(*raw) : std::nullopt;
        if (number && Fits(key, *raw, *number, FormatSettingsReal(value), range))
            value = static_cast<T>(*number);
    }

    // The decimals and width only shape the written text, so reading is plain real.
    void fixedReal(const QString &key, double &value, const ValueRange &range, int, int) { real(key, value, range); }

    // A ";"-separated list: every field is trimmed and read as a number; fields that are not
    // numbers are left out. A missing key gives an empty list; so does a list with a number
    // outside range or with more than maxCount numbers (with a note).
    template <class T>
    void list(const QString &key, std::vector<T> &values, int, const ValueRange &range, int maxCount)
    {
        // Cleared first, so a missing or refused list always ends as an empty vector and never
        // keeps its defaults.
        values.clear();
        const auto raw = Raw(key, QStringLiteral(","));
        if (!raw)
            return;
        const QStringList fields = raw->left(kListChars).split(u';');
        // The text written ends with ";": the empty field after it is no item.
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i == fields.size() - 1 && fields[i].trimmed().isEmpty())
                break;
            const auto number = ParseSettingsReal(fields[i]);
            // With the plane range 0 .. 360, "10;400;" refuses 400 and also drops the 10 already
            // taken, while "10;x;20;" just skips x and gives 10 and 20.
            if (number && !range.Holds(*number)) {
                Note(key, *raw, QStringLiteral("holds %1, which is ").arg(fields[i].trimmed()) + QString::fromStdString(OutsideText(range)),
                     QStringLiteral("an empty list"));
                values.clear();
                return;
            }
            if (number)
                values.push_back(static_cast<T>(*number));
        }
        // The count is checked only after parsing, so five valid planes against kMaxPlanes 4 give
        // an empty list.
        if (int(values.size()) > maxCount) {
            Note(key, *raw, QStringLiteral("holds more than %1 values").arg(maxCount), QStringLiteral("an empty list"));
            values.clear();
        }
    }

private:
    // Returns true when the range holds the number; otherwise it adds a note and returns false, so
    // the caller leaves the field untouched.
    bool Fits(const QString &key, const QString &raw, double number, const QString &fallback, const ValueRange &range)
    {
        if (range.Holds(number))
            return true;
        Note(key, raw, QStringLiteral("is ") + QString::fromStdString(OutsideText(range)), fallback);
        return false;
    }

    // A note reads like "file: [POLAR] eAngle=200 is outside 1 .. 180; <current value> is used
    // instead", with the raw text trimmed and cut to 40 characters.
    void Note(const QString &key, const QString &raw, const QString &fault, const QString &fallback)
    {
        mNotes.append(QStringLiteral("%1: [%2] %3=%4 %5; %6 is used instead")
                          .arg(mShownName, mSection, key, raw.trimmed().left(40), fault, fallback));
    }

    // The stored text; a value that the INI syntax split at its commas is joined again.
    std::optional<QString> Raw(const QString &key, const QString &joiner) const
    {
        // QSettings maps "section/key" to that key inside the INI section.
        const QVariant value = mSettings.value(mSection + u'/' + key);
        // An invalid QVariant means the key is absent; every caller then leaves its field alone.
        if (!value.isValid())
            return std::nullopt;
        // The INI parser returns an unquoted value with commas, such as 2,5, as a string list;
        // joining it with the joiner restores one text, "2,5" for numbers and "a, b" for text.
        if (value.typeId() == QMetaType::QStringList)
            return value.toStringList().join(joiner);
        return value.toString();
    }

    QSettings &mSettings;
    QString mShownName;
    // The caller's list, appended to directly.
    QStringList &mNotes;
    // Set by section(); it is empty until the first call.
    QString mSection;
};

// Mirrors SettingsReader call for call but only formats: ranges and maximum lengths are ignored,
// and every value is stored as text under section/key.
class SettingsWriter {
public:
    static constexpr bool Reading = false;

    explicit SettingsWriter(QSettings &settings) : mSettings(settings) {}

    void section(const QString &name) { mSection = name; }
    void text(const QString &key, const QString &value, int = -1) { put(key, value); }

    // QString::number gives the decimal text, so the colour 0xFFFFFF is written as "16777215"; the
    // unused range keeps the same call shape as the reader.
    template <class T>
    void integer(const QString &key, T value, const ValueRange & = {})
    {
        put(key, QString::number(value));
    }

    // Stored as "1" or "0", which the reader parses as integers.
    void boolean(const QString &key, bool value) { put(key, value ? QStringLiteral("1") : QStringLiteral("0")); }

    template <class T>
    void real(const QString &key, T value, const ValueRange &)
    {
        put(key, FormatSettingsReal(value));
    }

    // rightJustified pads on the left up to width, so a four-character text with width 5 gets one
    // leading space.
    void fixedReal(const QString &key, double value, const ValueRange &, int decimals, int width)
    {
        put(key, FormatSettingsFixed(value, decimals).rightJustified(width, u' '));
    }

    // Each number followed by ";", as many whole entries as fit the list.
    template <class T>
    void list(const QString &key, const std::vector<T> &values, int decimals, const ValueRange &, int)
    {
        QString text;
        for (const T value : values) {
            const QString entry = FormatSettingsListEntry(value, decimals) + u';';
            // The entry that would go past kListChars is dropped along with everything after it,
            // so no entry is cut in half: with 10-character entries only eight are written.
            if (text.size() + entry.size() > kListChars)
                break;
            text += entry;
        }
        // An empty vector writes an empty text, which the reader's last-field check turns back
        // into an empty list.
        put(key, text);
    }

private:
    // setValue only stages the value in the QSettings object; WriteSetupData calls sync to write
    // it out.
    void put(const QString &key, const QString &value) { mSettings.setValue(mSection + u'/' + key, value); }

    QSettings &mSettings;
    QString mSection;
};

// Builds keys such as "COLS1" or "HDW0" from a prefix and a number.
QString Numbered(const char *prefix, int number)
{
    return QLatin1String(prefix) + QString::number(number);
}

QString StorableLocation(const QString &text)
{
    try {
        // The text is trimmed and parsed, and only the location's Name is kept; Parse reports
        // failure by throwing CatalogueError.
        return CatalogueLocation::Parse(text.trimmed()).Name();
    } catch (const CatalogueError &) {
        return {};  // a location that cannot be read could hide a password: never written
    }
}

// Each of the eight data folders falls back to the start folder when empty, and each of the five
// named folders falls back to a subfolder of the start folder with a fixed name.
template <class Io>
void VisitFiles(Io &io, SetupData &d)
{
    FilesSettings &f = d.files;
    io.section(QStringLiteral("FILES"));
    // The field and key arrays pair by index, so a new folder needs an entry in both and a
    // matching loop count.
    QString *folders[] = {&f.eulumdatFolder, &f.modelFolder, &f.measurementFolder, &f.eulumdatTargetFolder, &f.iesTargetFolder, &f.secondIesTargetFolder, &f.tm14TargetFolder, &f.furtherTargetFolder};
    const char *folderKeys[] = {"DATADIR", "M3DDATA", "MQVDATA", "EULDIR", "IESDIR", "IESDIR2", "TM14Dir", "CLXDir"};
    for (int i = 0; i < 8; ++i) {
        io.text(QLatin1String(folderKeys[i]), *folders[i]);
        // Reading trims the folder and falls back to StartFolder when nothing is left, so a blank
        // DATADIR gives the start folder.
        if constexpr (Io::Reading) {
            *folders[i] = folders[i]->trimmed();
            if (folders[i]->isEmpty())
                *folders[i] = d.StartFolder;
        }
    }
    QString *named[] = {&f.graphicFolder, &f.pictureFolder, &f.sketchFolder, &f.catalogueFolder, &f.lampCatalogueFolder};
    const char *namedKeys[] = {"OUTDIR", "IMADIR", "SKTDIR", "Database", "LampDatabase"};
    const char *defaultNames[] = {"GRAFIK", "IMAGES", "SKETCHES", "QVKATDB", "QVKATLDB"};
    for (int i = 0; i < 5; ++i) {
        io.text(QLatin1String(namedKeys[i]), *named[i], 255);
        if constexpr (Io::Reading) {
            // A blank IMADIR becomes the start folder plus "IMAGES" through AddName.
            if (named[i]->trimmed().isEmpty())
                *named[i] = AddName(d.StartFolder, QLatin1String(defaultNames[i]));
        }
    }
    if constexpr (Io::Reading) {
        // QDir::mkdir creates one level only, so a folder whose parent is missing stays absent.
        for (const QString *folder : {&f.graphicFolder, &f.pictureFolder, &f.sketchFolder})
            if (!QDir(*folder).exists())
                QDir().mkdir(*folder);
    }
    // Written as the location's name, which never holds a password.
    if constexpr (!Io::Reading)
        f.catalogue = StorableLocation(f.catalogue);
    io.text(QStringLiteral("CATALOGUE"), f.catalogue);
    // Cut to 3 characters on reading.
    io.text(QStringLiteral("EXTENSION"), f.eulumdatExtension, 3);
    io.integer(QStringLiteral("EULITEM"), f.eulumdatItem);
    // Only written; reading keeps the ProgramFolder that ReadSetupData carried over from the
    // caller.
    if constexpr (!Io::Reading)
        io.text(QStringLiteral("MLDir"), d.ProgramFolder);
}

// Several of these fields are bounded only by their type range, because no explicit range is
// passed.
template <class Io>
void VisitGeneral(Io &io, SetupData &d)
{
    io.section(QStringLiteral("FONT"));
    io.text(QStringLiteral("NAME"), d.font.name);
    // Allows -1000 .. 1000, so a negative height is kept.
    io.integer(QStringLiteral("HEIGHT"), d.font.height, ValueRange{-1000, 1000});
    io.integer(QStringLiteral("SIZE"), d.font.size, kFontSizeRange);
    io.boolean(QStringLiteral("BOLD"), d.font.bold);
    io.boolean(QStringLiteral("ITAL"), d.font.italic);

    io.section(QStringLiteral("PRINT"));
    io.integer(QStringLiteral("LINE"), d.print.boldLineIndex, kLineWidthIndexRange);
    io.integer(QStringLiteral("LINE2"), d.print.thinLineIndex, kLineWidthIndexRange);
    // Written with 2 decimals and padded to 5 characters; read back as any real in 0 .. 5.
    io.fixedReal(QStringLiteral("RAND"), d.print.leftBorder, kPrintBorderRange, 2, 5);
    io.boolean(QStringLiteral("CHECKS"), d.print.checksNote);
    io.boolean(QStringLiteral("TM5"), d.print.tm5Table);

    io.section(QStringLiteral("LAYOUT"));
    io.text(QStringLiteral("NAME"), d.layout.name, 79);
    // TYPE is only written, so reading keeps the default from the fresh SetupData.
    if constexpr (!Io::Reading)
        io.integer(QStringLiteral("TYPE"), d.layout.type);

    io.section(QStringLiteral("SCRINIT"));
    // Eight keys, HDW0 .. HDW7, each limited only by its field's type.
    for (int i = 0; i < 8; ++i)
        io.integer(Numbered("HDW", i), d.keptScreenValues[i]);

    io.section(QStringLiteral("HEADER"));
    // On reading, the first header line is not taken from the file but set to index 0 and a fixed
    // text; the file's H1I and H1S are only written.
    if constexpr (Io::Reading) {
        d.header.line1Index = 0;
        d.header.line1Text = QStringLiteral("long luminaire");
    } else {
        io.integer(QStringLiteral("H1I"), d.header.line1Index);
        io.text(QStringLiteral("H1S"), d.header.line1Text);
    }
    io.integer(QStringLiteral("H2I"), d.header.line2Index);
    io.text(QStringLiteral("H2S"), d.header.line2Text, 80);
    io.integer(QStringLiteral("H3I"), d.header.line3Index);
    io.text(QStringLiteral("H3S"), d.header.line3Text, 80);
    io.text(QStringLiteral("PGTEXT"), d.header.pageLabel, 3);
    io.boolean(QStringLiteral("PGNR"), d.header.pageNumbers);

    MiscSettings &m = d.misc;
    io.section(QStringLiteral("MISC"));
    io.boolean(QStringLiteral("IPOLQ"), m.quadraticInterpolation);
    io.integer(QStringLiteral("KURVTYP"), m.curveType);
    io.boolean(QStringLiteral("IESDLG"), m.iesDialog);
    io.integer(QStringLiteral("FILL1"), m.fill1);
    io.integer(QStringLiteral("FILL2"), m.fill2);
    io.integer(QStringLiteral("DEFDIAG"), m.defaultDiagram);
    io.boolean(QStringLiteral("PRLEG"), m.printLegend);
    io.boolean(QStringLiteral("MULTISTART"), m.multipleStart);
    io.boolean(QStringLiteral("PrintAdr"), m.printAddress);
    // VMODE and LANG are the only MISC integers given a range; the others only have to fit their
    // type.
    io.integer(QStringLiteral("VMODE"), m.viewMode, ValueRange{0, 2});
    io.integer(QStringLiteral("LANG"), m.language, ValueRange{0, 4});
    io.boolean(QStringLiteral("DESC"), m.sortDescending);
    io.text(QStringLiteral("ActFld"), m.sortField);
    io.integer(QStringLiteral("ActKey"), m.currentProduct);

    io.section(QStringLiteral("EXPORT"));
    io.text(QStringLiteral("DBNAME"), d.exportDatabase.databaseName);
    io.text(QStringLiteral("DIR"), d.exportDatabase.folder);

    io.section(QStringLiteral("REPORT"));
    io.boolean(QStringLiteral("prt_LOGO"), d.report.printLogo);
    io.text(QStringLiteral("DEFHD1"), d.report.defaultHeader1, 60);
    io.text(QStringLiteral("DEFHD2"), d.report.defaultHeader2, 60);

    io.section(QStringLiteral("IES86"));
    for (int i = 0; i < 4; ++i)
        io.text(QString::number(i + 1), d.ies86.Texts[i], 255);
    for (int i = 0; i < 4; ++i)
        io.integer(QString::number(i + 1), d.ies86.Selectors[i]);
    io.boolean(QStringLiteral("Turn90"), d.ies86.turn90);

    UserSettings &u = d.user;
    io.section(QStringLiteral("USER"));
    io.text(QStringLiteral("TEL"), u.telephone, 40);
    io.text(QStringLiteral("FAX"), u.fax, 40);
    io.text(QStringLiteral("EMAIL"), u.email, 255);
    io.text(QStringLiteral("WEB"), u.web, 255);
    // Address lines use the keys 1 .. 6, and key 7 holds line7, cut to 30 characters.
    for (int i = 0; i < 6; ++i)
        io.text(QString::number(i + 1), u.addressLines[i], 255);
    io.text(QStringLiteral("7"), u.line7, 30);
    io.text(QStringLiteral("LOGO"), u.logo, 255);
    io.boolean(QStringLiteral("INFO"), u.info);

    ConvSettings &c = d.conversion;
    io.section(QStringLiteral("CONV"));
    // The default destination is the EULUMDAT folder that VisitFiles has just read, so VisitFiles
    // must run first.
    if constexpr (Io::Reading)
        c.destination = d.files.eulumdatFolder;
    io.text(QStringLiteral("DEST"), c.destination);
    io.integer(QStringLiteral("FMT"), c.format, kConversionFormatRange);
    io.boolean(QStringLiteral("TURN"), c.turn90);
    io.boolean(QStringLiteral("UNFORM"), c.unformattedIes);
    io.boolean(QStringLiteral("MIRR"), c.mirror);
    io.boolean(QStringLiteral("C360"), c.cPlanesDoubled);
    // Each index must lie within its list: C step 0 .. 7, gamma step 0 .. 4, symmetry 0 .. 5.
    io.integer(QStringLiteral("CSTP"), c.cStepIndex, ValueRange{0, 7});
    io.integer(QStringLiteral("GSTP"), c.gammaStepIndex, ValueRange{0, 4});
    io.integer(QStringLiteral("SYMM"), c.symmetry, ValueRange{0, 5});

    io.section(QStringLiteral("LEF"));
    // Twenty-four keys, INA to ADF: a row prefix from kLefRowKeys followed by a column letter A ..
    // F.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 6; ++column)
            io.integer(QLatin1String(kLefRowKeys[row]) + QChar(u'A' + column), d.lef.Limits[row][column]);

    // Read only: an empty entry becomes QVLUMDB.MDB in the program folder.
    if constexpr (Io::Reading) {
        io.section(QStringLiteral("DB"));
        io.text(QStringLiteral("ACCESS"), d.accessDatabase);
        if (d.accessDatabase.isEmpty())
            d.accessDatabase = AddName(d.ProgramFolder, QStringLiteral("QVLUMDB.MDB"));
    }
}

// ALIGN and FRAMED open every diagram section.
template <class Io, class S>
void VisitFrame(Io &io, const char *section, S &s)
{
    // Sets the section that the caller's following keys belong to.
    io.section(QLatin1String(section));
    io.integer(QStringLiteral("ALIGN"), s.alignment);
    io.boolean(QStringLiteral("FRAMED"), s.framed);
}

template <class Io, class T, std::size_t N>
void VisitColours(Io &io, T (&colours)[N])
{
    // Keys COLS1 up to COLS plus the array length, each limited to kColourRange.
    for (std::size_t i = 0; i < N; ++i)
        io.integer(Numbered("COLS", int(i) + 1), colours[i], kColourRange);
}

template <class Io, std::size_t N>
void VisitReals(Io &io, const char *prefix, double (&values)[N], const ValueRange &range)
{
    // Keys prefix1, prefix2, …, so "H1", "H2", … for the mounting heights, all sharing one range.
    for (std::size_t i = 0; i < N; ++i)
        io.real(Numbered(prefix, int(i) + 1), values[i], range);
}

// An index into a list of choices or a mode: 0 .. last.
constexpr ValueRange Choice(int last)
{
    // Choice(3) allows 0 .. 3, four values.
    return {0, double(last)};
}

// Tilt, swivel, orientation and the file's tilt switch of the road and floor sections.
template <class Io, class S>
void VisitAiming(Io &io, S &s)
{
    // The same five keys are stored in the floor curve, planning aid and road calculation
    // sections, each under its own section.
    io.real(QStringLiteral("vFact"), s.maintenanceFactor, kMaintenanceFactorRange);
    io.real(QStringLiteral("TILT"), s.tilt, kTiltRange);
    io.real(QStringLiteral("DC0"), s.swivel, kTurnRange);
    io.real(QStringLiteral("ORI"), s.orientation, kTurnRange);
    io.boolean(QStringLiteral("LUMTILT"), s.useFileTilt);
}

// Surface, its q0 (defaulting to the surface's value), arrangement and twin luminaire.
template <class Io, class S>
void VisitRoad(Io &io, S &s)
{
    io.integer(QStringLiteral("SURF"), s.surface, kRoadSurfaceRange);
    // On reading, q0 first takes the value of the surface just read, so a missing or refused q0
    // follows SURF; this needs SURF to come before q0.
    if constexpr (Io::Reading)
        s.q0 = RoadSurfaceQ0(s.surface);
    io.real(QStringLiteral("q0"), s.q0, kQ0Range);
    io.boolean(QStringLiteral("Center"), s.centred);
    io.integer(QStringLiteral("PosMode"), s.arrangement, Choice(2));
    io.real(QStringLiteral("OvrHang"), s.overhang, kOverhangRange);
    // The calculation standard (0 DIN 5044, 1 EN 13201-3) and the lanes EN 13201-3 observes.
    io.integer(QStringLiteral("STANDARD"), s.standard, Choice(1));
    // Limited to 1 .. kRoadMaxLanes.
    io.integer(QStringLiteral("LANES"), s.lanes, kRoadLanesRange);
}

// A lighting class name ("C2", any case); anything else reads as none.
template <class Io>
void VisitRoadClass(Io &io, std::string &roadClass)
{
    QString text = QString::fromStdString(roadClass);
    // Cut to 2 characters on reading, then trimmed and upper-cased, so "c2" becomes "C2"; a name
    // IsRoadClass does not accept is cleared, and on writing the field is stored as it is.
    io.text(QStringLiteral("CLASS"), text, 2);
    if constexpr (Io::Reading) {
        roadClass = text.trimmed().toUpper().toStdString();
        if (!IsRoadClass(roadClass))
            roadClass.clear();
    }
}

// Every diagram section except UGR starts with VisitFrame. Short keys such as CMODE, DISTIX,
// NUMHGT, BL and CP recur, but stay apart because each is read after its own section call.
template <class Io>
void VisitDiagrams(Io &io, SetupData &d)
{
    PolarSettings &p = d.polar;
    VisitFrame(io, "POLAR", p);
    io.integer(QStringLiteral("SMODE"), p.planeChoice, Choice(3));
    io.integer(QStringLiteral("DTYPE"), p.diagramType, Choice(3));
    io.integer(QStringLiteral("HMODE"), p.layoutMode, Choice(1));
    io.integer(QStringLiteral("AMODE"), p.radialLineMode, Choice(1));
    io.integer(QStringLiteral("CMODE"), p.curveStyle, Choice(1));
    io.boolean(QStringLiteral("LOR"), p.showLor);
    io.integer(QStringLiteral("CCOL"), p.fillColour, kColourRange);
    io.integer(QStringLiteral("CCOL2"), p.fillColour2, kColourRange);
    io.integer(QStringLiteral("BCOL"), p.backgroundColour, kColourRange);
    io.real(QStringLiteral("eAngle"), p.endAngle, kEndAngleRange);
    io.integer(QStringLiteral("RangeMode"), p.angleRangeMode, Choice(1));
    // MaxV must be one of kScaleMaxima and MaxI an index into it, and the two are checked
    // separately, so one can be refused while the other is kept.
    io.real(QStringLiteral("MaxV"), p.scaleMaximum, kScaleMaximumRange);
    io.integer(QStringLiteral("MaxI"), p.scaleMaximumIndex, Choice(int(std::size(kScaleMaxima)) - 1));
    VisitColours(io, p.curveColours);
    // Planes are written with 0 decimals, and at most kMaxPlanes of them are accepted.
    io.list(QStringLiteral("PLANES"), p.planes, 0, kPlaneRange, kMaxPlanes);

    IsoluxSettings &i = d.isolux;
    VisitFrame(io, "ISOL1", i);
    io.real(QStringLiteral("LPX"), i.luminaireX, kAreaPositionRange);
    io.real(QStringLiteral("LPY"), i.luminaireY, kAreaPositionRange);
    io.real(QStringLiteral("LPZ"), i.mountingHeight, kMountingHeightRange);
    io.real(QStringLiteral("LRotC0"), i.swivel, kTurnRange);
    io.real(QStringLiteral("LRotC90"), i.tilt, kTiltRange);
    io.real(QStringLiteral("LRot"), i.orientation, kTurnRange);
    io.boolean(QStringLiteral("LUMTILT"), i.useFileTilt);
    io.real(QStringLiteral("FL"), i.length, kAreaLengthRange);
    io.real(QStringLiteral("FW"), i.width, kAreaLengthRange);
    io.real(QStringLiteral("VF"), i.maintenanceFactor, kMaintenanceFactorRange);
    io.integer(QStringLiteral("CP"), i.origin, Choice(1));
    io.boolean(QStringLiteral("BL"), i.boldLines);
    io.boolean(QStringLiteral("SCALED"), i.toScale);
    // SCALE must be one of kIsoluxScales, so a stored 300 keeps the field's value and adds a note.
    io.integer(QStringLiteral("SCALE"), i.scale, kIsoluxScaleRange);
    io.integer(QStringLiteral("SCALIDX"), i.scaleIndex, Choice(int(std::size(kIsoluxScales)) - 1));
    io.integer(QStringLiteral("MODE"), i.isoLineMode, Choice(1));
    // Iso-lines are written with 1 decimal; each must lie in 0.1 .. 100000, and at most 13 are
    // accepted, the length of kIsoLineValues.
    io.list(QStringLiteral("LINES"), i.isoLines, 1, kIsoLineRange, kMaxIsoLines);

    TableSettings &t = d.intensityTable;
    VisitFrame(io, "LVTAB", t);
    io.integer(QStringLiteral("tMode"), t.gridMode, Choice(1));
    io.boolean(QStringLiteral("SLZero"), t.omitLeadingZeros);
    io.boolean(QStringLiteral("STZero"), t.omitTrailingZeros);
    io.real(QStringLiteral("SLIM"), t.zeroLimit, kTableZeroLimitRange);
    // DG must be one of kTableGammaSteps, so 2.5 is kept and 3 is refused.
    io.real(QStringLiteral("DG"), t.userGammaStep, kTableGammaStepRange);
    io.real(QStringLiteral("GS"), t.firstGamma, ValueRange{0, 180});
    io.real(QStringLiteral("GE"), t.lastGamma, ValueRange{0, 180});
    io.real(QStringLiteral("DC"), t.cStep, kTableCStepRange);
    io.real(QStringLiteral("CS"), t.firstC, ValueRange{0, 360});
    io.real(QStringLiteral("CE"), t.lastC, ValueRange{0, 360});
    io.boolean(QStringLiteral("COMPACT"), t.compact);

    FloorCurveSettings &b = d.floorCurves;
    VisitFrame(io, "BBK1", b);
    io.integer(QStringLiteral("SCMODE"), b.yAxisMode, Choice(1));
    io.integer(QStringLiteral("CMODE"), b.curveStyle, Choice(1));
    // Choice(kHeightChoiceCount) allows 0 .. 11, so the free-entry index 11 is accepted.
    io.integer(QStringLiteral("HGTIX"), b.heightChoice, Choice(kHeightChoiceCount));
    VisitReals(io, "H", b.mountingHeights, kMountingHeightRange);
    io.integer(QStringLiteral("DISTIX"), b.rangeIndex, Choice(6));
    io.integer(QStringLiteral("NUMHGT"), b.heightCount, ValueRange{1, 3});
    VisitAiming(io, b);
    VisitColours(io, b.curveColours);

    PlanningAidSettings &a = d.planningAid;
    VisitFrame(io, "PLDIAG", a);
    io.integer(QStringLiteral("CMODE"), a.curveStyle, Choice(1));
    io.integer(QStringLiteral("HIDX"), a.heightChoice, Choice(kHeightChoiceCount));
    VisitReals(io, "H", a.mountingHeights, kMountingHeightRange);
    io.integer(QStringLiteral("WIDX"), a.widthChoice, Choice(3));
    VisitReals(io, "W", a.roadWidths, kRoadWidthRange);
    io.integer(QStringLiteral("DISTIX"), a.rangeIndex, Choice(4));
    io.real(QStringLiteral("WIDStart"), a.spacingRangeStart, kSpacingStartRange);
    io.real(QStringLiteral("WIDRange"), a.spacingRangeLength, ValueRange{20, 200});
    io.integer(QStringLiteral("NUMHGT"), a.heightCount, ValueRange{1, 3});
    io.integer(QStringLiteral("NUMWDT"), a.widthCount, ValueRange{1, 3});
    VisitAiming(io, a);
    // Comes after VisitAiming here and in the road calculation, so q0 takes its default from the
    // SURF of the same section.
    VisitRoad(io, a);
    io.boolean(QStringLiteral("dblLum"), a.twinLuminaire);
    io.real(QStringLiteral("dbLumDist"), a.twinDistance, kTwinDistanceRange);
    VisitColours(io, a.curveColours);
    // Read last in the PLDIAG section, under the key CLASS.
    VisitRoadClass(io, a.targetClass);

    ConeSettings &k = d.cone;
    VisitFrame(io, "KEGEL", k);
    io.integer(QStringLiteral("COL0"), k.firstColour, kColourRange);
    io.integer(QStringLiteral("COL1"), k.secondColour, kColourRange);
    io.integer(QStringLiteral("COL2"), k.thirdColour, kColourRange);
    io.real(QStringLiteral("MDIST"), k.maximumDistance, kConeDistanceRange);

    RoadCalcSettings &r = d.roadCalculation;
    // The SGLCALC section has its own BL and CP keys, independent of those in ISOL1.
    VisitFrame(io, "SGLCALC", r);
    io.real(QStringLiteral("LHGT"), r.mountingHeight, kMountingHeightRange);
    io.real(QStringLiteral("FWID"), r.width, kRoadWidthRange);
    io.real(QStringLiteral("FLEN"), r.spacing, kPoleSpacingRange);
    VisitAiming(io, r);
    io.boolean(QStringLiteral("BL"), r.boldLines);
    VisitRoad(io, r);
    io.integer(QStringLiteral("CP"), r.origin, Choice(1));
    io.boolean(QStringLiteral("dblLum"), r.twinLuminaire);
    io.real(QStringLiteral("dbLumDist"), r.twinDistance, kTwinDistanceRange);

    // The UGR spacing as its ratio; another number keeps the spacing as it is.
    UgrSettings &u = d.ugr;
    io.section(QStringLiteral("UGR"));
    // The spacing is turned into its ratio first, so a missing SHR leaves shr at that ratio and
    // the spacing is rebuilt from it; on writing, this ratio is what gets stored.
    double shr = UgrSpacingRatio(u.spacing);
    io.real(QStringLiteral("SHR"), shr, kUgrSpacingRatioRange);
    u.spacing = UgrSpacingOfRatio(shr).value_or(u.spacing);
}

// OUTPUT and WMFGEN share most keys; each has a few of its own. Both are read and written whole.
template <class Io>
void VisitChoice(Io &io, const char *section, DiagramChoice &c, bool dataSheet)
{
    // All 27 switches in common are visited; dataSheet then adds OUTPUT's six switches and GENFMT
    // (0 .. 4), or otherwise WMFGEN's five switches.
    io.section(QLatin1String(section));
    const std::pair<const char *, bool *> common[] = {
        {"POLAR", &c.POLAR},     {"ISO1", &c.ISO1},       {"LVTable", &c.LVTable}, {"BBK", &c.BBK},
        {"EAvTab", &c.EAvTab},   {"EAvGrf", &c.EAvGrf},   {"LAvTab", &c.LAvTab},   {"LAvGrf", &c.LAvGrf},
        {"LAvGrf2", &c.LAvGrf2}, {"G1Tab", &c.G1Tab},     {"G1Grf", &c.G1Grf},     {"G2Tab", &c.G2Tab},
        {"G2Grf", &c.G2Grf},     {"U0Tab", &c.U0Tab},     {"U0Grf", &c.U0Grf},     {"U0Grf2", &c.U0Grf2},
        {"UlTab", &c.UlTab},     {"UlGrf", &c.UlGrf},     {"UlGrf2", &c.UlGrf2},   {"Kegel", &c.Kegel},
        {"kartes", &c.kartes},   {"ALL1", &c.ALL1},       {"LUXDIAG", &c.LUXDIAG}, {"LUMDIAG", &c.LUMDIAG},
        {"UTIFACT", &c.UTIFACT}, {"SOELLNER", &c.SOELLNER}, {"UGR", &c.UGR}};
    const std::pair<const char *, bool *> output[] = {
        {"GENJPG", &c.GENJPG}, {"SUMMARY", &c.SUMMARY}, {"PLANAID", &c.PLANAID},
        {"PLANAIDL", &c.PLANAIDL}, {"PLANTAB", &c.PLANTAB}, {"PRODINFO", &c.PRODINFO}};
    const std::pair<const char *, bool *> wmfgen[] = {
        {"POLAR2", &c.POLAR2}, {"POLPRC", &c.POLPRC}, {"KEGPRC", &c.KEGPRC}, {"GLSPRC", &c.GLSPRC}, {"SRT", &c.SRT}};
    for (const auto &[key, field] : common)
        io.boolean(QLatin1String(key), *field);
    if (dataSheet) {
        for (const auto &[key, field] : output)
            io.boolean(QLatin1String(key), *field);
        io.integer(QStringLiteral("GENFMT"), c.GENFMT, ValueRange{0, 4});
    } else {
        for (const auto &[key, field] : wmfgen)
            io.boolean(QLatin1String(key), *field);
    }
}

template <class Io>
void VisitAll(Io &io, SetupData &d)
{
    // VisitFiles must come before VisitGeneral, which copies the EULUMDAT folder as the default
    // conversion destination.
    VisitFiles(io, d);
    VisitGeneral(io, d);
    VisitDiagrams(io, d);
    VisitChoice(io, "OUTPUT", d.dataSheetChoice, true);
    VisitChoice(io, "WMFGEN", d.graphicFileChoice, false);
}

}  // namespace

QString DefaultSettingsPath()
{
    // The per-user configuration folder reported by QStandardPaths, with a fixed subfolder and
    // file name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/NVT/BRSL32_2.ini");
}

QStringList ReadSetupData(SetupData &data, const QString &settingsPath, const QString &shownName)
{
    // Every field starts at its default, so keys missing from the file never keep values from an
    // earlier read; only the two caller folders carry over, with the start folder cut to 255
    // characters.
    SetupData fresh;
    fresh.StartFolder = data.StartFolder.left(255);
    fresh.ProgramFolder = data.ProgramFolder;
    data = std::move(fresh);

    // A missing file has no keys, so every field keeps its default and no note is made.
    QSettings settings(settingsPath, QSettings::IniFormat);
    QStringList notes;
    // Notes name shownName, or the path when shownName is empty.
    SettingsReader reader(settings, shownName.isEmpty() ? settingsPath : shownName, notes);
    reader.section(QStringLiteral("VERSION"));
    // Any version other than "1.0", a missing key included, removes FILES before the visit, so
    // every folder reads as absent and gets its default; QSettings writes such a change back to
    // the file when it syncs or is destroyed.
    reader.text(QStringLiteral("Version"), data.Version, 80);
    // Folders stored by another layout version are not taken over.
    if (data.Version != QLatin1String("1.0"))
        settings.remove(QStringLiteral("FILES"));
    VisitAll(reader, data);

    // Derived after all keys are read, so they use the final indices, defaults included.
    data.print.BoldLineWidth = LineWidthTwips(data.print.boldLineIndex);
    data.print.ThinLineWidth = LineWidthTwips(data.print.thinLineIndex);
    FloorCurveRange(data.floorCurves.rangeIndex, data.floorCurves.XMin, data.floorCurves.XMax);
    PlanningAidSpacing(data.planningAid, data.planningAid.SpacingStart, data.planningAid.SpacingEnd);
    // Text that does not parse adds no note, so an empty list does not mean that every stored key
    // was used.
    return notes;
}

bool WriteSetupData(const SetupData &data, const QString &settingsPath)
{
    // Written from a copy because the visitors need a non-const SetupData, and writing replaces
    // the catalogue location with its name, which must not change the caller's data.
    SetupData copy = data;
    QSettings settings(settingsPath, QSettings::IniFormat);
    SettingsWriter writer(settings);
    writer.section(QStringLiteral("VERSION"));
    // Always "1.0", so the next read keeps the FILES section written here.
    writer.text(QStringLiteral("Version"), QStringLiteral("1.0"));
    VisitAll(writer, copy);
    // sync writes the file now, so status can report a write or format error; false means the file
    // may not have been stored.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace brisel
