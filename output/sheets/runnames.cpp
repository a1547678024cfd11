/*
 * Hands out run-unique names, compared without letter case.
 */
#include "output/sheets/runnames.h"

namespace brisel {

QString RunNames::Take(const QString &base)
{
    QString name = base;
    // With "A" given earlier (stored as "a"), Take("a") tries "a", then returns "a_2".
    for (int n = 2; mGiven.contains(name.toLower()); ++n)
        name = base + QStringLiteral("_%1").arg(n);
    mGiven.insert(name.toLower());
    return name;
}

}  // namespace brisel
