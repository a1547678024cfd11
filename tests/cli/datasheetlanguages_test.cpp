// The data sheets in each of the five languages: every page speaks the language asked for. The
// fixture names its maker only, in no language.
#include "clirun.h"
#include "support/languagewords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brisel::test {
namespace {

TEST(DatasheetLanguages, EveryPageSpeaksTheLanguageAskedFor)
{
    const char *const names[] = {"de", "en", "fr", "nl", "es"};
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(names[language]);
        QTemporaryDir dir;
        const QString out = dir.filePath("sheet.pdf");
        const CliRun run = Cli({"datasheet", QString(BRISEL_TEST_DATA) + "/diagrams/direct_indirect_maker_only.ldt", "-o", out,
                                "--pages", "all", "--language", names[language]});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        QStringList lines = PdfLayoutText(out).split('\n', Qt::SkipEmptyParts);
        ASSERT_GT(lines.size(), 50);
        for (QString &line : lines)
            line = line.simplified();
        lines.removeDuplicates();
        EXPECT_EQ(ForeignWords(lines, language), QStringList());
    }
}

}  // namespace
}  // namespace brisel::test
