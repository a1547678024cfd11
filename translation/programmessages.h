// The program's one message table. Start-up opens it on the program language's message file;
// a language change and the message editor replace it; the program end closes it.
#pragma once

#include <QString>

namespace brisel {

class MessageSink;
class MessageTable;

// Opens the table on a message file (created at once when missing); an open table is written
// back and replaced. Failed writes are reported through the sink, which must outlive the table.
void OpenMessageTable(const QString &fileName, MessageSink &sink);
// Discards the table, after writing it back when asked.
void CloseMessageTable(bool writeBack = true);
// The open table, null when none is.
MessageTable *CurrentMessageTable();

// The text of section and key in the program's table (see MessageTable::GetMessage); the
// default when no table is open.
QString GetMessage(const QString &section, const QString &key, const QString &defaultText);

}  // namespace brisel
