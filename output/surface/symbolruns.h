// Greek letters in 8-bit text: WMF records and EPS strings carry Windows-1252, which has no
// Greek, so Greek letters travel as the Latin letters that show them in the Symbol font.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace brisel {

// The letter that shows a Greek letter in the Symbol font, or 0.
char SymbolLetter(QChar c);

// A text cut into runs that are all Greek (symbol) or all not.
struct SymbolRun {
    bool symbol = false;
    QString text;
};

std::vector<SymbolRun> SplitSymbolRuns(const QString &text);

// The Symbol-font letters of a run of Greek letters.
std::string SymbolLetters(const QString &greek);

}  // namespace brisel
