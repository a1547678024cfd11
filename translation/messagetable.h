// MessageTable: the message table, one language file of messages (a LanguageFile on it). Every
// text that the code shows outside a window is looked up here by section, key and default.
//
// A failed write of the file is reported once per file and run through the message sink,
// naming the file; the table keeps its entries in memory.
#pragma once

#include "translation/languagefile.h"

#include <QString>

namespace brisel {

class MessageSink;

class MessageTable {
public:
    // Reads the file; when it does not exist, writes the empty table at once so that it does.
    MessageTable(const QString &fileName, MessageSink &sink);

    // The stored text. A missing or empty entry with a non-empty default is added with the
    // default and the file is written at once; the default is returned.
    QString GetMessage(const QString &section, const QString &key, const QString &defaultText);
    void PutMessage(const QString &section, const QString &key, const QString &text);
    bool SaveMessages();
    bool SaveMessagesAs(const QString &fileName);

    const QString &FileName() const { return mTable.FileName(); }
    int SectionCount() const { return mTable.SectionCount(); }
    const LanguageSection &Section(int index) const { return mTable.Section(index); }

private:
    bool Report(bool saved, const QString &fileName);

    LanguageFile mTable;
    MessageSink &mSink;
};

// Reports that a language file could not be written, once per file name and run.
void ReportUnwritableLanguageFile(MessageSink &sink, const QString &fileName, const QString &reason);

}  // namespace brisel
