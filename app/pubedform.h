// Tpubedform ("edit state of luminaire"): whether products are public.
#pragma once

#include "app/radioedform.h"

namespace brisel {

class Tpubedform : public TRadioEdForm {
    Q_OBJECT
public:
    explicit Tpubedform(int index, QWidget *parent = nullptr);
};

// 0 "not public", 1 "public". True and the chosen index on "OK"; false, index unchanged,
// otherwise.
bool EditPublicState(int &index, QWidget *parent = nullptr);

}  // namespace brisel
