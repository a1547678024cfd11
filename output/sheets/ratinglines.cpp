/*
 * Builds the ratings' fact lines in a fixed order: BUG always, then the energy class only when a
 * class letter was found, then NEMA only when present. RatingLines flattens the same lines into
 * caption-space-value strings.
 */
#include "output/sheets/ratinglines.h"

#include "output/diagrams/diagramtext.h"
#include "photometry/common/mathutil.h"

namespace brisel {

std::vector<FactLine> RatingFacts(const ProductRatings &ratings)
{
    std::vector<FactLine> facts{{QStringLiteral("BUG"), QString::fromStdString(BugText(ratings.bug))}};
    // A zero energyClass means no class, so the line is left out; otherwise the value reads e.g.
    // "D (ηTM 142 lm/W)", with ηTM passed through RoundEven first.
    if (const EnergyClassResult &energy = ratings.energy; energy.energyClass)
        facts.push_back({DiagramMessage("Gen_TXT", "ECLMSG", QStringLiteral("energy class")),
                         QLatin1Char(energy.energyClass) + QString::fromUtf8(" (ηTM ")
                             + QString::number(RoundEven(energy.etaTm)) + QStringLiteral(" lm/W)"),
                         "ECLMSG"});
    if (ratings.nema)
        facts.push_back({QStringLiteral("NEMA"), QString::fromStdString(NemaText(*ratings.nema))});
    return facts;
}

QStringList RatingLines(const ProductRatings &ratings)
{
    QStringList lines;
    for (const FactLine &fact : RatingFacts(ratings))
        lines << fact.caption + u' ' + fact.value;
    return lines;
}

}  // namespace brisel
