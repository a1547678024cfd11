#include "output/diagramtext.h"

namespace brisel {

namespace {

TMessageLookup &Lookup()
{
    static TMessageLookup lookup;
    return lookup;
}

}  // namespace

void SetDiagramMessageLookup(TMessageLookup lookup)
{
    Lookup() = std::move(lookup);
}

QString DiagramMessage(const char *section, const char *key, const QString &defaultText)
{
    if (!Lookup())
        return defaultText;
    return Lookup()(QLatin1String(section), QLatin1String(key), defaultText);
}

}  // namespace brisel
