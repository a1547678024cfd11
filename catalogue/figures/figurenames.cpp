/*
 * Keeps the fixed table of figure names, each with its tFigures column, kind and help line, and
 * answers lookups and name listings over it in table order. Pointers returned by FindFigure point
 * into this static table, so they stay valid for the whole run.
 */
#include "catalogue/figures/figurenames.h"

namespace brisel {

namespace {

// Names are lower case and distinct; some pairs, such as beam and beam_c0, share a column, and
// table order is the order of every listing.
constexpr FigureName kNames[] = {
    {"lor", "FIG_LOR", FigureKind::Number, "light output ratio, %"},
    {"downward", "FIG_DOWN", FigureKind::Number, "downward share of the luminaire flux, %"},
    {"flux", "FIG_FLUX", FigureKind::Number, "luminaire flux of the product's lamps, lm"},
    {"efficacy", "FIG_LMW", FigureKind::Number, "luminaire efficacy, lm/W"},
    {"imax", "FIG_IMAX", FigureKind::Number, "maximum intensity, cd/klm"},
    {"beam", "FIG_BEAM0", FigureKind::Number, "beam angle, 50 % of Imax below the horizontal, C0-C180, degrees"},
    {"beam_c0", "FIG_BEAM0", FigureKind::Number, "beam angle, 50 % of Imax below the horizontal, C0-C180, degrees"},
    {"beam_c90", "FIG_BEAM90", FigureKind::Number, "beam angle, 50 % of Imax below the horizontal, C90-C270, degrees"},
    {"field", "FIG_FIELD0", FigureKind::Number, "field angle, 10 % of Imax below the horizontal, C0-C180, degrees"},
    {"field_c0", "FIG_FIELD0", FigureKind::Number, "field angle, 10 % of Imax below the horizontal, C0-C180, degrees"},
    {"field_c90", "FIG_FIELD90", FigureKind::Number,
     "field angle, 10 % of Imax below the horizontal, C90-C270, degrees"},
    {"cie_n1", "FIG_CIE1", FigureKind::Number, "CIE flux code N1"},
    {"cie_n2", "FIG_CIE2", FigureKind::Number, "CIE flux code N2"},
    {"cie_n3", "FIG_CIE3", FigureKind::Number, "CIE flux code N3"},
    {"cie_n4", "FIG_CIE4", FigureKind::Number, "CIE flux code N4"},
    {"cie_n5", "FIG_CIE5", FigureKind::Number, "CIE flux code N5"},
    {"lef_class", "FIG_LEF", FigureKind::ClassLetter, "LEF class, A (best) to G"},
    {"ugr_c0", "FIG_UGR0", FigureKind::Number, "UGR 4H x 8H, 70/50/20, view C0 (none below 10)"},
    {"ugr_c90", "FIG_UGR90", FigureKind::Number, "UGR 4H x 8H, 70/50/20, view C90 (none below 10)"},
    {"warnings", "FIG_WARN", FigureKind::Number, "number of warnings and errors of the data checks"},
    {"bug_b", "FIG_BUGB", FigureKind::Number, "BUG backlight rating, 0 (best) to 5"},
    {"bug_u", "FIG_BUGU", FigureKind::Number, "BUG uplight rating, 0 (best) to 5"},
    {"bug_g", "FIG_BUGG", FigureKind::Number, "BUG glare rating, 0 (best) to 5"},
    {"energy_class", "FIG_ECLASS", FigureKind::ClassLetter, "EU energy class, A (best) to G"},
    {"eta_tm", "FIG_ETATM", FigureKind::Number, "total mains efficacy of the energy class, lm/W"},
    {"nema_h", "FIG_NEMAH", FigureKind::Number, "NEMA beam type horizontally, 1 to 7 (floodlights)"},
    {"nema_v", "FIG_NEMAV", FigureKind::Number, "NEMA beam type vertically, 1 to 7 (floodlights)"},
};

}  // namespace

std::span<const FigureName> FigureNames()
{
    return kNames;
}

// Linear, case-insensitive scan, so "LOR" and "Lor" both find lor; an unknown name gives nullptr.
const FigureName *FindFigure(QStringView name)
{
    for (const FigureName &figure : kNames)
        if (name.compare(QLatin1String(figure.name), Qt::CaseInsensitive) == 0)
            return &figure;
    return nullptr;
}

// Aliases appear as separate entries, so both beam and beam_c0 are listed, in table order.
QStringList FigureNameList()
{
    QStringList names;
    for (const FigureName &figure : kNames)
        names << QLatin1String(figure.name);
    return names;
}

}  // namespace brisel
