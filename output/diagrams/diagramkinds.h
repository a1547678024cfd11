// The one table of diagram kinds. The diagram page (its tabs, the "settings" button, which tab
// is enabled or grey), the graphic files (suffixes, frames, batch order), data sheets and
// `brisel-cli render` (the --diagram names and their help) all read it; none lists kinds itself.
//
// Adding a diagram kind:
//   1. a value in DiagramKind: tab kinds in the order of the tabs, kinds without a tab after
//      them (keep kDiagramKindCount at the last value);
//   2. its drawing routine with the routine contract (diagramroutine.h), and in
//      diagramkinds.cpp an adapter of one line that hands it its section of DiagramSettings
//      (add the section to DiagramSettings when it has a new one);
//   3. its row in kDiagramKinds (diagramkinds.cpp), at the position of its value (a page of the
//      data sheet gets its place in the printing order and its title there too).
// The compiler checks that the rows follow the values; diagramkinds_test checks every row.
#pragma once

#include "calc/planes/conesettings.h"
#include "calc/planes/floorcurvesettings.h"
#include "calc/planes/isoluxsettings.h"
#include "calc/road/planningaid.h"
#include "calc/road/roadcalcsettings.h"
#include "calc/glare/ugrsettings.h"
#include "output/diagrams/polarsettings.h"
#include "output/diagrams/tablesettings.h"
#include "output/surface/drawtypes.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <span>
#include <string_view>

namespace brisel {

class DeviceContext;
class PhotometricRecord;

enum class DiagramKind {
    // The tabs of the diagram page, in their order.
    Polar,
    CatalogPolar,
    Isolux,
    IntensityTable,
    FloorIlluminance,
    Cartesian,
    Cone,
    UtilisationFactors,
    Soellner,
    Ugr,
    Luminance,
    // Tabs 11, 12, 14 and 15: their roles; the captions are those the tabs were given.
    RoadLuminance,
    RoadIlluminance,
    PlanningAidIlluminance,
    PlanningAidLuminance,
    // Kinds without a tab.
    Thumbnail,
    PlanningAidTable,
    RoadLuminanceObserver2,
};
inline constexpr std::size_t kDiagramKindCount = std::size_t(DiagramKind::RoadLuminanceObserver2) + 1;

// A choice of kinds (the graphic files of a batch run, the pages of a data sheet), by DiagramKind.
using DiagramKindSet = std::array<bool, kDiagramKindCount>;

// The settings sections the routines read, by value: the caller fills them from the settings
// record (the diagram page and the graphic files from SetupData, the CLI from a settings file).
struct DiagramSettings {
    PolarSettings polar;
    TableSettings table;
    RoadCalcSettings road;
    // The planning aid with its settings; its routines compute the table when it is not valid
    // (flux of the record's first lamp set).
    PlanningAidTable planning;
    IsoluxSettings isolux;
    FloorCurveSettings floor;
    ConeSettings cone;
    UgrSettings ugr;
    // Under EN 13201-3 the lane whose observer the road luminance diagrams show; 0: the kind's.
    int roadLane = 0;
};

// The routine contract of diagramroutine.h with the settings of every kind in one record.
using DiagramDrawer = void (*)(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile,
                                bool print, DiagramSettings &settings, Rect &frame);

// The page of the diagram settings dialog a kind's "settings" button opens (the dialog's kind
// numbers).
enum class DiagramSettingsPage { None = -1, Polar = 0, Isolux = 1, Table = 2, FloorCurve = 3, PlanningAid = 4, Cone = 6, Road = 8, Ugr = 9 };

// How a kind's tab is offered for a record.
enum class DiagramAvailability {
    Enabled,
    Grey,      // can be chosen; the caption is grey (the record lacks data the diagram wants)
    Disabled,  // cannot be chosen
};

// A kind's page of the data sheet: its place in the printing order and its title (section
// TIT_TXT of the message texts, with the English default). A kind with a title and no place has
// a page in the page preview only (the further kinds of the road tabs).
struct SheetPageKind {
    int position;          // 1, 2, ...; 0: no page of the printed data sheet
    const char *titleKey;  // null: no page, not even in the preview
    const char *title;
    const char *previewTitle = nullptr;  // the preview's default title where it differs
};

struct DiagramKindRow {
    DiagramKind kind;
    const char *cliName;     // --diagram of brisel-cli render; null: not rendered there
    const char *tabCaption;  // caption of the diagram page's tab; null: no tab
    int tabKey;              // the tab's caption in the form-text files is grTabs + tabKey (-1: no tab)
    int batchPosition;       // place in the batch run of graphic files (1, 2, ...); 0: none
    const char *batchSuffix; // file suffix in the batch run; null exactly when batchPosition is 0
    const char *tabSuffix;   // file suffix of the tab's diagram; null: no graphic file
    Size frame;             // graphic file frame in twips; empty: measured (intensity table)
    DiagramDrawer draw;     // null until the kind's routine exists
    DiagramSettingsPage settingsPage;
    DiagramAvailability (*availability)(PhotometricRecord &record);  // null: always enabled
    SheetPageKind sheet;
};

// Every row, in the order of DiagramKind.
std::span<const DiagramKindRow> DiagramKindRows();
const DiagramKindRow &DiagramKindRowOf(DiagramKind kind);

// The planning-aid quantity (0-5, see PlanningAidTable::quantity) drawn for kind when shown is the one
// chosen: the luminance diagram draws a luminance quantity (3-5), the illuminance diagram an
// illuminance one (0-2), each its average where shown is of the other kind; the table any.
int PlanningQuantityFor(DiagramKind kind, int shown);

// The kind whose cliName is name.
std::optional<DiagramKind> DiagramKindNamed(std::string_view name);
// The kind of a tab of the diagram page, and the tab of a kind (-1: it has none).
std::optional<DiagramKind> DiagramKindOfTab(int tab);
int DiagramTabOf(DiagramKind kind);

// How the kind's tab is offered for record (the row's rule; enabled without one).
DiagramAvailability DiagramAvailabilityOf(DiagramKind kind, PhotometricRecord &record);

// Why the kind has nothing to show for the record ("no UGR table (no downward light or no
// luminous area)"); empty when it has. Such a kind is written into no file and onto no data
// sheet page.
std::string NothingToDraw(DiagramKind kind, PhotometricRecord &record);

}  // namespace brisel
