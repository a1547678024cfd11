/*
 * Copies the text one character at a time, keeping surrogate pairs that are not non-characters and
 * any other character that is not a surrogate, a non-character or a control; a tab between A and B
 * is dropped, leaving AB.
 */
#include "output/surface/printabletext.h"

namespace brisel {

QString PrintableText(const QString &text)
{
    QString printable;
    printable.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text[i + 1]);
            if (!QChar::isNonCharacter(code))
                printable.append(text.mid(i, 2));
            ++i;
        } else if (!c.isSurrogate() && !c.isNonCharacter() && c.category() != QChar::Other_Control) {
            printable.append(c);
        }
    }
    return printable;
}

}  // namespace brisel
