// The shipped language files name each quantity by the one term resources/GLOSSARY.md gives it.
#include "translation/languagefile.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace brisel {
namespace {

const QString kShipped = QStringLiteral(BRISEL_TEST_DATA "/../../resources/KVRLANG.");

QStringList Values(const LanguageFile &file)
{
    QStringList values;
    for (int s = 0; s < file.SectionCount(); ++s)
        for (const LanguageEntry &entry : file.Section(s).Entries)
            values << file.Section(s).Name + '/' + entry.Key + '=' + entry.Value;
    return values;
}

TEST(GlossaryTerms, EachQuantityHasOneTermPerLanguage)
{
    // The language's files, the glossary's term and the other words once used for it.
    const struct {
        const char *letter;
        const char *term;
        const char *others;
    } cases[] = {
        {"G", "Wartungsfaktor", "Verminderungsfaktor"},
        {"G", "Montagehöhe", "Lichtpunkthöhe"},
        {"F", "hauteur de montage", "hauteur de feu"},
        {"N", "montagehoogte", "lichtpunthoogte"},
        {"E", "asymmetric", "asymetric"},
    };
    for (const auto &c : cases) {
        for (const char *kind : {"BR", "BM"}) {
            const QStringList values = Values(LanguageFile(kShipped + kind + c.letter));
            EXPECT_EQ(values.filter(QString::fromUtf8(c.others), Qt::CaseInsensitive).join('\n').toStdString(), "")
                << c.letter << ": " << c.term;
        }
    }
}

// Tilt (in C0 / C180) and inclination (in C90 / C270) are two angles: no language gives them one
// name in the product editor.
TEST(GlossaryTerms, TiltAndInclinationAreNamedApart)
{
    for (const char letter : {'G', 'E', 'F', 'N', 'S'}) {
        const LanguageFile texts(kShipped + "BR" + QLatin1Char(letter));
        const QString tilt = texts.ReadString("TprEdForm", "TiltEditLabel", "");
        EXPECT_FALSE(tilt.isEmpty()) << letter;
        EXPECT_NE(tilt, texts.ReadString("TprEdForm", "InclEditLabel", "")) << letter;
    }
}

}  // namespace
}  // namespace brisel
