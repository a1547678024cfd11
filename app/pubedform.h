// Tpubedform ("edit state of luminaire"): whether products are public.
#pragma once

class QWidget;

namespace brisel {

// 0 "not public", 1 "public". True and the chosen index on "OK"; false, index unchanged,
// otherwise.
bool EditPublicState(int &index, QWidget *parent = nullptr);

}  // namespace brisel
