#include "output/sheets/ratinglines.h"

#include "output/diagrams/diagramtext.h"
#include "photometry/mathutil.h"

namespace brisel {

QStringList RatingLines(const ProductRatings &ratings)
{
    QStringList lines{QStringLiteral("BUG ") + QString::fromStdString(BugText(ratings.bug))};
    if (const EnergyClassResult &energy = ratings.energy; energy.energyClass)
        lines << DiagramMessage("Gen_TXT", "ECLMSG", QStringLiteral("energy class")) + u' '
                     + QLatin1Char(energy.energyClass) + QString::fromUtf8(" (ηTM ")
                     + QString::number(RoundEven(energy.etaTm)) + QStringLiteral(" lm/W)");
    if (ratings.nema)
        lines << QStringLiteral("NEMA ") + QString::fromStdString(NemaText(*ratings.nema));
    return lines;
}

}  // namespace brisel
