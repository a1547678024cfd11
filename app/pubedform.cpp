#include "app/pubedform.h"

#include "app/radioedform.h"

namespace brisel {

bool EditPublicState(int &index, QWidget *parent)
{
    const RadioChoice choice{"edit state of luminaire", "Tpubedform", " State of luminaire ",
                             {QStringLiteral("not public"), QStringLiteral("public")}};
    return EditChoice(choice, index, parent);
}

}  // namespace brisel
