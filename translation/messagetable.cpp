/*
 * Wraps a LanguageFile so that looking up a message also fills in missing defaults, and routes
 * every failed save through Report to the sink.
 */
#include "translation/messagetable.h"

#include "photometry/common/messagesink.h"

#include <QSet>

namespace brisel {

void ReportUnwritableLanguageFile(MessageSink &sink, const QString &fileName, const QString &reason)
{
    // The set lives for the whole process, so each file name is reported at most once, however
    // many tables fail on it.
    static QSet<QString> reported;
    if (reported.contains(fileName))
        return;
    reported.insert(fileName);
    sink.Error((QStringLiteral("cannot write language file : ") + fileName + QStringLiteral(" (") + reason
                + QStringLiteral("); changes are kept until the program ends"))
                   .toStdString());
}

MessageTable::MessageTable(const QString &fileName, MessageSink &sink) : mTable(fileName), mSink(sink)
{
    if (!mTable.Exists())
        SaveMessages();
}

QString MessageTable::GetMessage(const QString &section, const QString &key, const QString &defaultText)
{
    // Asking with an empty default makes a missing entry and an empty one look alike, so both get
    // replaced by a non-empty defaultText.
    const QString value = mTable.ReadString(section, key, QString());
    // With an empty default, the stored value is returned even when it is empty, and nothing is
    // written.
    if (!value.isEmpty() || defaultText.isEmpty())
        return value;
    PutMessage(section, key, defaultText);
    SaveMessages();
    return defaultText;
}

void MessageTable::PutMessage(const QString &section, const QString &key, const QString &text)
{
    mTable.WriteString(section, key, text);
}

bool MessageTable::SaveMessages()
{
    return Report(mTable.Save(), mTable.FileName());
}

bool MessageTable::SaveMessagesAs(const QString &fileName)
{
    return Report(mTable.SaveToFile(fileName), fileName);
}

bool MessageTable::Report(bool saved, const QString &fileName)
{
    if (!saved)
        ReportUnwritableLanguageFile(mSink, fileName, mTable.ErrorString());
    return saved;
}

}  // namespace brisel
