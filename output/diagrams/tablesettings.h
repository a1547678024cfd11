// Settings record of the intensity table (settings section LVTAB) with its computed grid.
#pragma once

#include <cstdint>

namespace brisel {

// The C steps of a table on a regular grid (gridMode 1).
inline constexpr float kTableCSteps[] = {10, 15, 30, 45};

struct TableSettings {
    uint8_t alignment = 4;          // kept in the settings store, read by no routine
    bool framed = false;            // frame around the table's diagram frame
    uint8_t gridMode = 0;           // 0 the distribution's own C planes, 1 a regular C grid with step cStep
    bool omitLeadingZeros = true;   // omit leading gamma rows whose average is below zeroLimit
    bool omitTrailingZeros = true;  // omit trailing gamma rows whose average is below zeroLimit
    float zeroLimit = 10.0f;        // zero threshold, cd/klm
    float userGammaStep = 0.0f;     // user gamma step; 99 means the distribution's own step
    float firstGamma = 5.0f;        // first gamma (computed)
    float lastGamma = 180.0f;       // last gamma (computed)
    float cStep = 0.0f;             // C step (user or computed)
    float firstC = 15.0f;           // first C (computed)
    float lastC = 345.0f;           // last C (computed)
    // As many planes as fit across the frame, the distribution's whole γ range, "cd/klm" in the
    // corner: a 12-plane file on one page.
    bool compact = false;

    // Computed by ComputeTableGrid, not stored.
    float GammaStep = 0.0f;
    int32_t ColumnCount = 0;
    int32_t RowCount = 0;
    int32_t PageCounter = 0;        // pages drawn so far; set to 0 before drawing from the first page
    int32_t PageTotal = 0;
    // Data rows and columns of a page as a measuring call laid them out; when set, drawing keeps
    // this paging whatever its frame (a measured page is drawn in a frame of its own size).
    int32_t PageRows = 0;
    int32_t PageColumns = 0;
};

}  // namespace brisel
