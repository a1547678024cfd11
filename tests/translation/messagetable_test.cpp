/*
 * Tests a message table kept in a language file: a missing message asked for with a default is
 * added and written at once, a stored text wins over the default, and a file that cannot be
 * written is reported to the sink only once while the entries stay in memory to be saved
 * elsewhere.
 */
#include "photometry/common/messagesink.h"
#include "translation/messagetable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brisel {
namespace {

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(MsgManagerTest, MissingEntriesAreAddedToTheFileAtOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KVRLANG.BMG");
    CollectingMessageSink sink;
    MessageTable messages(path, sink);
    // Constructing the table on a path that does not exist yet already creates the file, empty.
    EXPECT_TRUE(QFile::exists(path));  // the empty table is written at once
    EXPECT_EQ(FileBytes(path), "");

    EXPECT_EQ(messages.GetMessage("qMSG", "DELMSG", "delete all selected items ? "), "delete all selected items ? ");
    EXPECT_EQ(FileBytes(path), "[qMSG]\r\nDELMSG=delete all selected items ? \r\n");

    // A stored text wins over the default; an empty one counts as missing.
    messages.PutMessage("qMSG", "DELMSG", "Markierte Einträge löschen ?");
    // An empty stored text counts as missing, so the later lookup with a default replaces it and
    // writes it.
    messages.PutMessage("HDMSG", "HDM1", "");
    EXPECT_EQ(messages.GetMessage("qmsg", "delmsg", "x"), QString::fromUtf8("Markierte Einträge löschen ?"));
    EXPECT_EQ(messages.GetMessage("HDMSG", "HDM1", "long luminaire"), "long luminaire");
    // Without a default nothing is added.
    EXPECT_EQ(messages.GetMessage("Iso_Txt", "ISO9", ""), "");
    // Sections come out sorted without regard to case (HDMSG before qMSG), and the umlauts are
    // written as the single bytes E4 and F6, not as UTF-8.
    EXPECT_EQ(FileBytes(path), "[HDMSG]\r\nHDM1=long luminaire\r\n[qMSG]\r\nDELMSG=Markierte Eintr\xe4ge l\xf6schen ?\r\n");
    EXPECT_TRUE(sink.Messages.empty());
}

TEST(MsgManagerTest, AFileThatCannotBeWrittenIsReportedOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing folder/KVRLANG.BME");
    CollectingMessageSink sink;
    MessageTable messages(path, sink);
    EXPECT_EQ(messages.GetMessage("errMSG", "ERROR1", "no printer installed"), "no printer installed");
    EXPECT_EQ(messages.GetMessage("INFMSG", "SAVEMSG", "save changes ?"), "save changes ?");
    // Two lookups that added entries and this save all fail to write, yet the sink holds only one
    // message.
    EXPECT_FALSE(messages.SaveMessages());
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_TRUE(sink.Messages[0].error);
    EXPECT_NE(sink.Messages[0].text.find(path.toStdString()), std::string::npos);
    // The entries stay in memory and can be saved elsewhere.
    const QString other = dir.filePath("KVRLANG.BME");
    EXPECT_TRUE(messages.SaveMessagesAs(other));
    // errMSG is written before INFMSG because sections sort without regard to case.
    EXPECT_EQ(FileBytes(other), "[errMSG]\r\nERROR1=no printer installed\r\n[INFMSG]\r\nSAVEMSG=save changes ?\r\n");
}

}  // namespace
}  // namespace brisel
