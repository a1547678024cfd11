#include "app/typeedform.h"

#include "app/radioedform.h"

namespace brisel {

bool EditLuminaireType(int &index, QWidget *parent)
{
    const RadioChoice choice{"edit type of luminaire", "TTypeEdForm", "type of luminaire",
                             {QStringLiteral("undefined"), QStringLiteral("interior"), QStringLiteral("exterior")}};
    return EditChoice(choice, index, parent);
}

}  // namespace brisel
