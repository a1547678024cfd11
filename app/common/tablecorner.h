// A caption in the corner of a table, above its row titles (Qt draws the corner empty).
#pragma once

#include <QString>

class QTableView;

namespace brisel {

// The corner button gets the text and shows it as a header section would; the row titles are
// made wide enough for it.
void SetCornerText(QTableView *table, const QString &text);

}  // namespace brisel
