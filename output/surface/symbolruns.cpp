/*
 * Maps Greek letters to the Latin letters that show them in the Symbol font. It also cuts a text
 * into maximal runs of Greek and non-Greek characters, and turns a Greek run into its letters.
 */
#include "output/surface/symbolruns.h"

namespace brisel {

char SymbolLetter(QChar c)
{
    // The index is the code point minus 0x0391; U+03A2 is excluded below, so its '?' slot is never
    // returned.
    static const char upper[] = "ABGDEZHQIKLMNXOPR?STUFCYW";  // U+0391…U+03A9
    static const char lower[] = "abgdezhqiklmnxoprVstufcyw";  // U+03B1…U+03C9
    const char16_t u = c.unicode();
    if (u >= 0x0391 && u <= 0x03A9 && u != 0x03A2)
        return upper[u - 0x0391];
    if (u >= 0x03B1 && u <= 0x03C9)
        return lower[u - 0x03B1];
    return 0;
}

std::vector<SymbolRun> SplitSymbolRuns(const QString &text)
{
    std::vector<SymbolRun> runs;
    for (const QChar c : text) {
        const bool symbol = SymbolLetter(c) != 0;
        // A new run starts at the first character and at each change between Greek and not; an
        // empty text gives no runs.
        if (runs.empty() || runs.back().symbol != symbol)
            runs.push_back({symbol, {}});
        runs.back().text.append(c);
    }
    return runs;
}

std::string SymbolLetters(const QString &greek)
{
    std::string letters;
    for (const QChar c : greek)
        if (const char letter = SymbolLetter(c))
            letters.push_back(letter);
    return letters;
}

}  // namespace brisel
