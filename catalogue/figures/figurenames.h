// The computed figures of a product that the catalogue keeps in its table tFigures (one row per
// product, key ID_PROD) for the search by figures: the names the search expressions use and the
// column each one reads. A column is NULL where the product has no such figure (no readable
// distribution, no UGR table).
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>

namespace brisel {

// Most figures are numbers; the LEF class and the energy class are letters A (best) to G.
enum class FigureKind { Number, ClassLetter };

struct FigureName {
    const char *name;    // as written in an expression, lower case
    const char *column;  // column of tFigures
    FigureKind kind;
    const char *what;    // one line for help texts
};

// Every name, in the order help texts and completions list them. Some columns have two names
// (beam = beam_c0).
std::span<const FigureName> FigureNames();
// The figure of a name compared without regard to case; nullptr for an unknown name.
const FigureName *FindFigure(QStringView name);
// The names, for completion and messages.
QStringList FigureNameList();

}  // namespace brisel
