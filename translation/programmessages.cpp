/*
 * Holds the program's one message table in a function-local static. Opening replaces the table,
 * closing can save it first, and GetMessage falls back to the default text while no table is open.
 */
#include "translation/programmessages.h"

#include "translation/messagetable.h"

#include <memory>

namespace brisel {

namespace {

std::unique_ptr<MessageTable> &Table()
{
    static std::unique_ptr<MessageTable> table;
    return table;
}

}  // namespace

void OpenMessageTable(const QString &fileName, MessageSink &sink)
{
    // An already open table is written back before it is replaced.
    CloseMessageTable();
    Table() = std::make_unique<MessageTable>(fileName, sink);
}

void CloseMessageTable(bool writeBack)
{
    if (Table() && writeBack)
        Table()->SaveMessages();
    Table().reset();
}

MessageTable *CurrentMessageTable()
{
    return Table().get();
}

QString GetMessage(const QString &section, const QString &key, const QString &defaultText)
{
    return Table() ? Table()->GetMessage(section, key, defaultText) : defaultText;
}

}  // namespace brisel
