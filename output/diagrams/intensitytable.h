// The intensity table: I(C, γ) in cd/klm on the distribution's own C planes or on a regular C
// grid, over as many pages as the frame needs. Each drawing (or measuring) call handles the next
// page: callers set TableSettings::PageCounter to 0 before the first page; after the last one
// the counter equals PageTotal (a further call starts over at the first page).
#pragma once

#include "output/diagrams/diagramroutine.h"
#include "output/diagrams/tablesettings.h"

namespace brisel {

// The most pages of one table written or printed without a further word: a huge valid grid
// makes thousands. The command line takes another limit, the window asks.
inline constexpr int32_t kTablePageLimit = 100;

// Fills the computed fields of the settings: first and last γ (GS, GE), the effective γ step,
// the C range and step (CS, CE, DC), the column and row counts. A γ step DG ≤ 0 means the
// distribution's own step (5° when that is 0 too); a C step DC ≤ 0 on the regular grid means 15°.
void ComputeTableGrid(const PhotometricRecord &record, TableSettings &settings);

// The C angle of a table column (0-based).
double TableColumnAngle(const PhotometricRecord &record, const TableSettings &settings, int32_t column);

// Draws the next page and advances the page counter.
void DrawIntensityTable(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile,
                        bool print, TableSettings &settings, Rect &frame);

// The pages DrawIntensityTable takes for the whole table in frame, counted without drawing (two
// column blocks of a wide table of few rows share a page). Fills the computed fields and
// PageTotal, the number of blocks; the page counter is kept.
int32_t IntensityTablePageCount(PhotometricRecord &record, DeviceContext &target, Rect frame, bool metafile,
                                TableSettings &settings);

// The frame the next page occupies, without drawing; advances the page counter as well, and
// fixes the paging (PageRows, PageColumns) so that the page can be drawn in that frame.
void MeasureIntensityTable(PhotometricRecord &record, DeviceContext &target, const Rect &page,
                           bool metafile, bool print, TableSettings &settings, Rect &frame);

}  // namespace brisel
