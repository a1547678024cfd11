// What is drawn of a text: every character an output format holds, nothing else.
#include "output/surface/printabletext.h"

#include <gtest/gtest.h>

namespace brisel {
namespace {

TEST(PrintableText, DropsWhatNoOutputCanHold)
{
    const struct {
        QString text, printable;
    } cases[] = {
        {QStringLiteral("T5 35W"), QStringLiteral("T5 35W")},
        {QStringLiteral("a") + QChar(0) + QString::fromUtf16(u"b\u0007c\u001b[31md\u007f\u0085e\tf\ng"),
         QStringLiteral("abc[31mdefg")},
        {QString::fromUtf16(u"\u03b3 = 45\u00b0 \u20ac"), QString::fromUtf16(u"\u03b3 = 45\u00b0 \u20ac")},
        {QString::fromUtf16(u"x\U0001F4A1y"), QString::fromUtf16(u"x\U0001F4A1y")},  // a pair is one character
        {QString(QChar(0xD83D)) + QStringLiteral("x") + QChar(0xDCA1), QStringLiteral("x")},  // lone halves
        {QString::fromUtf16(u"a\uFFFEb\uFFFFc\uFDD0d\U0010FFFF"), QStringLiteral("abcd")},  // non-characters
    };
    for (const auto &c : cases)
        EXPECT_EQ(PrintableText(c.text), c.printable) << c.text.toStdString();
}

}  // namespace
}  // namespace brisel
