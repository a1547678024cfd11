/*
 * Checks how a language number picks its two file names and that the shipped English and German
 * message files agree. The first test builds the form-text and message names for languages 0 to 5;
 * the second reads both resource files, compares them section by section and key by key, then
 * saves each to a temporary copy to show that reading and writing leave its bytes unchanged.
 */
#include "translation/languagefile.h"
#include "translation/languagefiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brisel {
namespace {

TEST(LanguageFilesTest, NamesFollowTheLanguageNumber)
{
    // Each pair is split by left(3) and right(3) into the form-text and message extensions;
    // language 5 expects the English pair again, as language 1 does.
    const QString extensions[] = {"BRG/BMG", "BRE/BME", "BRF/BMF", "BRN/BMN", "BRS/BMS", "BRE/BME"};
    for (int language = 0; language <= 5; ++language) {
        const QString names = FormTextFileName("/opt/brisel", language) + "|" + MessageFileName("/opt/brisel", language);
        EXPECT_EQ(names, "/opt/brisel/KVRLANG." + extensions[language].left(3) + "|/opt/brisel/KVRLANG."
                             + extensions[language].right(3));
    }
}

// The delivered message files hold the same entries and are already in the written form.
TEST(LanguageFilesTest, DeliveredMessageFilesAreCompleteAndStable)
{
    const QString folder = QStringLiteral(BRISEL_TEST_DATA "/../../resources/");
    LanguageFile english(folder + "KVRLANG.BME");
    LanguageFile german(folder + "KVRLANG.BMG");
    ASSERT_GT(english.SectionCount(), 0);
    ASSERT_EQ(english.SectionCount(), german.SectionCount());
    // Sections and entries are compared by position, so both tables must come out of reading in
    // the same sorted order; a key present in one file only shifts every later pair and fails from
    // there on.
    for (int s = 0; s < english.SectionCount(); ++s) {
        const LanguageSection &e = english.Section(s);
        const LanguageSection &g = german.Section(s);
        ASSERT_EQ(e.Name, g.Name);
        ASSERT_EQ(e.Entries.size(), g.Entries.size()) << e.Name.toStdString();
        for (size_t i = 0; i < e.Entries.size(); ++i) {
            EXPECT_EQ(e.Entries[i].Key, g.Entries[i].Key);
            EXPECT_FALSE(g.Entries[i].Value.isEmpty()) << g.Entries[i].Key.toStdString();
        }
    }
    QTemporaryDir dir;
    for (LanguageFile *file : {&english, &german}) {
        QFile original(file->FileName());
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // SaveToFile always writes to another name, so equal bytes mean the shipped file is
        // already sorted, merged and in the form the table writes.
        ASSERT_TRUE(file->SaveToFile(dir.filePath("copy")));
        QFile copy(dir.filePath("copy"));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), original.readAll()) << file->FileName().toStdString();
    }
}

}  // namespace
}  // namespace brisel
