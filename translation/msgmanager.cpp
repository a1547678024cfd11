/*
 * Keeps a message table backed by a language file. A key that is missing but has a default is
 * written back and saved at once. Every save result passes through Report, which tells the sink
 * about a failed write only once per file name for the whole run.
 */
#include "translation/msgmanager.h"

#include "photometry/messagesink.h"

#include <QSet>

namespace brisel {

void ReportUnwritableLanguageFile(MessageSink &sink, const QString &fileName, const QString &reason)
{
    // Shared by every manager and sink for the run, so a file whose saves keep failing is reported
    // once.
    static QSet<QString> reported;
    if (reported.contains(fileName))
        return;
    reported.insert(fileName);
    sink.Error((QStringLiteral("cannot write language file : ") + fileName + QStringLiteral(" (") + reason
                + QStringLiteral("); changes are kept until the program ends"))
                   .toStdString());
}

TMsgManager::TMsgManager(const QString &fileName, MessageSink &sink) : mTable(fileName), mSink(sink)
{
    // Creating the file at start makes an unwritable location show up before any message is looked
    // up.
    if (!mTable.Exists())
        SaveMessages();
}

QString TMsgManager::GetMessage(const QString &section, const QString &key, const QString &defaultText)
{
    const QString value = mTable.ReadString(section, key, QString());
    // A stored non-empty value wins; with an empty default, the empty result is returned and
    // nothing is written.
    if (!value.isEmpty() || defaultText.isEmpty())
        return value;
    PutMessage(section, key, defaultText);
    SaveMessages();
    return defaultText;
}

void TMsgManager::PutMessage(const QString &section, const QString &key, const QString &text)
{
    mTable.WriteString(section, key, text);
}

bool TMsgManager::SaveMessages()
{
    return Report(mTable.Save(), mTable.FileName());
}

bool TMsgManager::SaveMessagesAs(const QString &fileName)
{
    return Report(mTable.SaveToFile(fileName), fileName);
}

bool TMsgManager::Report(bool saved, const QString &fileName)
{
    if (!saved)
        ReportUnwritableLanguageFile(mSink, fileName, mTable.ErrorString());
    return saved;
}

}  // namespace brisel
