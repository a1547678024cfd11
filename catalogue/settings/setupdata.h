// SetupData: every user setting of the program, read once at start and written back at the end
// by the settings store (settingsstore.h). Each section of the store is one member record; code
// that needs one section takes that record. Records and fields say what they hold (the diagram
// choice keeps the names of its print-selection keys); only the settings store
// (settingsstore.cpp) spells the stored section and key names.
#pragma once

#include "calc/planes/conesettings.h"
#include "calc/planes/floorcurvesettings.h"
#include "calc/planes/isoluxsettings.h"
#include "calc/road/planningaidsettings.h"
#include "calc/road/roadcalcsettings.h"
#include "calc/glare/ugrsettings.h"
#include "output/diagrams/polarsettings.h"
#include "output/diagrams/tablesettings.h"
#include "output/surface/drawstate.h"  // LineWidthTwips

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace brisel {

struct FilesSettings {
    QString eulumdatFolder;         // EULUMDAT folder; empty reads as the start folder (also for the next 7)
    QString modelFolder;            // 3D models
    QString measurementFolder;      // MQV measurement files
    QString eulumdatTargetFolder;   // conversion targets: EULUMDAT
    QString iesTargetFolder;        // IES
    QString secondIesTargetFolder;  // second IES folder
    QString tm14TargetFolder;       // CIBSE TM14
    QString furtherTargetFolder;    // a further format
    QString graphicFolder;          // graphic output (max 255), default start folder + GRAFIK
    QString pictureFolder;          // product pictures (max 255), default start folder + IMAGES
    QString sketchFolder;           // dimensioned sketches (max 255), default start folder + SKETCHES
    QString catalogueFolder;        // catalogue folder entry (max 255), default start folder + QVKATDB
    QString lampCatalogueFolder;    // lamp catalogue folder entry (max 255), default start folder + QVKATLDB
    QString catalogue;              // catalogue location (cataloguelocation.h); empty: BRSL32.MDB next to the program
    QString eulumdatExtension = QStringLiteral("LDT");  // EULUMDAT output extension (max 3)
    int32_t eulumdatItem = 0;
};

struct FontSettings {
    QString name = QStringLiteral("Arial");
    int32_t height = -11;
    int32_t size = 8;  // applied after height, so it wins
    bool bold = false;
    bool italic = false;
};

struct PrintSettings {
    int32_t boldLineIndex = 4;  // index 0-8 of the width of bold lines
    int32_t thinLineIndex = 0;  // index 0-8 of the width of thin lines
    double leftBorder = 1.5;    // left border of printouts, cm
    bool checksNote = false;    // data sheets print the findings of the data checks as a note
    bool tm5Table = false;      // the utilisation page prints the TM5 table beside the LiTG table

    // Looked up from the two indexes (LineWidthTwips), not stored.
    int32_t BoldLineWidth = 20;
    int32_t ThinLineWidth = 0;
};


struct LayoutSettings {
    QString name;      // data-sheet layout (max 79)
    int32_t type = 0;  // written only; 0 after every start
};

struct HeaderSettings {
    int32_t line1Index = 0;  // written only; 0 after every start
    QString line1Text;       // written only; set at start-up from REPORT/DEFHD1
    int32_t line2Index = 0;
    QString line2Text = QStringLiteral("<luminaire description>");  // max 80
    int32_t line3Index = 0;
    QString line3Text = QStringLiteral("<file name>");  // max 80
    QString pageLabel;       // page label (max 3)
    bool pageNumbers = false;
};

struct MiscSettings {
    bool quadraticInterpolation = true;  // quadratic interpolation of intensities
    int32_t curveType = 0;
    bool iesDialog = true;
    uint32_t fill1 = 16777215;
    uint32_t fill2 = 16777215;
    uint8_t defaultDiagram = 0;
    bool printLegend = true;             // print legend
    bool multipleStart = true;
    bool printAddress = true;            // print the user address lines on data sheets
    uint8_t viewMode = 0;                // 2 = print preview, 0 = print directly
    int32_t language = 1;                // program language 0-4
    bool sortDescending = false;         // product list sorted descending
    QString sortField;                   // sort field of the product list; empty means PR_QVNO
    int32_t currentProduct = 1;          // ID_PROD current at the last end
};

struct UserSettings {
    // The maker's own address for the data-sheet footer: empty until the user enters it.
    QString telephone;                    // max 40
    QString fax;                          // max 40
    QString email;                        // e-mail address, max 255
    QString web;                          // web address, max 255
    std::array<QString, 6> addressLines;  // keys 1-6, max 255 each
    QString line7;                        // key 7 (max 30)
    QString logo;                         // logo picture file (max 255)
    bool info = false;
};

struct ExportSettings {
    QString databaseName;
    QString folder;
};

struct ReportSettings {
    bool printLogo = true;
    QString defaultHeader1 = QStringLiteral("long luminaire");  // max 60
    QString defaultHeader2 = QStringLiteral("point luminaire");  // max 60
};

// Keys 1-4 are read as texts and as integers; the integers are written last and so win.
struct Ies86Settings {
    std::array<QString, 4> Texts;
    std::array<int32_t, 4> Selectors = {1, 3, 2, 5};
    bool turn90 = false;
};

struct ConvSettings {
    QString destination;  // defaults to the EULUMDAT folder
    int32_t format = 0;   // 0 EULUMDAT, 1 TM14, 2-4 IES 86/91/95, 5 INR, 6-7 IES 2002/2019
    bool turn90 = false;
    bool unformattedIes = false;
    bool mirror = false;
    bool cPlanesDoubled = false;
    int32_t cStepIndex = 0;
    int32_t gammaStepIndex = 0;
    int32_t symmetry = 0;
};

// Limits of the LEF classes: rows IN, ID, DI, AD; columns A-F.
struct LefSettings {
    std::array<std::array<int16_t, 6>, 4> Limits = {{{100, 50, 20, 18, 16, 12},
                                                     {100, 50, 20, 18, 16, 12},
                                                     {100, 50, 20, 18, 16, 12},
                                                     {100, 50, 20, 18, 16, 12}}};
};

// Which diagrams a data sheet prints (OUTPUT) or the graphic generation writes (WMFGEN).
struct DiagramChoice {
    bool POLAR = false, ISO1 = false, LVTable = false, BBK = false;
    bool EAvTab = false, EAvGrf = false, LAvTab = false, LAvGrf = false, LAvGrf2 = false;
    bool G1Tab = false, G1Grf = false, G2Tab = false, G2Grf = false;
    bool U0Tab = false, U0Grf = false, U0Grf2 = false, UlTab = false, UlGrf = false, UlGrf2 = false;
    bool Kegel = false, kartes = false, ALL1 = false, LUXDIAG = false, LUMDIAG = false;
    bool UTIFACT = false, SOELLNER = false, UGR = false;
    bool GENJPG = false;  // OUTPUT only
    int32_t GENFMT = 0;   // OUTPUT only: graphic file type beyond GENJPG, 2 PNG, 3 SVG, 4 PDF (GraphicFormat)
    bool SUMMARY = false;  // OUTPUT only: the data sheet's summary page
    bool PLANAID = false;  // OUTPUT only: the data sheet's planning-aid page
    bool PLANAIDL = false;  // OUTPUT only: the planning aid of a luminance quantity
    bool PLANTAB = false;  // OUTPUT only: the planning-aid table
    bool PRODINFO = false;  // OUTPUT only: the data sheet's product information sheet
    bool POLAR2 = false, POLPRC = false, KEGPRC = false, GLSPRC = false, SRT = false;  // WMFGEN only
};

// Graphic output subfolders below OUTDIR, created at start-up, in this order.
inline constexpr const char *GraphicSubfolders[] = {
    "LVKPOL",   "ISO_E",    "LVK_TAB",         "BBK",     "E_MITTEL", "E_MITTEL/TABELLE",
    "GLM1",     "GLM1/TABELLE", "GLM2",        "GLM2/TABELLE", "L_MITTEL", "L_MITTE2",
    "L_MITTEL/TABELLE", "GLM_U0", "GLM_U02",   "GLM_U0/TABELLE", "GLM_UL", "GLM_UL2",
    "GLM_UL/TABELLE", "KEGEL", "LVK_KART",     "E_VERT",  "L_VERT",   "ETA_BEL",
    "SOELLNER", "GLU"};
inline constexpr int GraphicSubfolderCount = sizeof(GraphicSubfolders) / sizeof(GraphicSubfolders[0]);

struct SetupData {
    // Derived at start-up, not stored.
    QString StartFolder;     // working folder at start (max 255)
    QString ProgramFolder;   // folder of the executable
    std::array<QString, GraphicSubfolderCount> GraphicFolders;  // OUTDIR + GraphicSubfolders
    QString FormTextFile;    // language files of LANG
    QString MessageFile;

    QString Version;         // VERSION/Version as read; written as "1.0"
    FilesSettings files;
    FontSettings font;
    PrintSettings print;
    LayoutSettings layout;
    HeaderSettings header;
    MiscSettings misc;
    UserSettings user;
    ExportSettings exportDatabase;
    ReportSettings report;
    Ies86Settings ies86;
    ConvSettings conversion;
    LefSettings lef;
    QString accessDatabase;  // DB/ACCESS: read, never written
    std::array<int32_t, 8> keptScreenValues = {};  // SCRINIT/HDW0-HDW7: kept, read by no routine
    PolarSettings polar;
    IsoluxSettings isolux;
    TableSettings intensityTable;
    FloorCurveSettings floorCurves;
    PlanningAidSettings planningAid;
    ConeSettings cone;
    RoadCalcSettings roadCalculation;
    UgrSettings ugr;
    DiagramChoice dataSheetChoice;
    DiagramChoice graphicFileChoice;
};

}  // namespace brisel
