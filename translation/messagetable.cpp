#include "translation/messagetable.h"

#include "translation/msgmanager.h"

#include <memory>

namespace brisel {

namespace {

std::unique_ptr<TMsgManager> &Table()
{
    static std::unique_ptr<TMsgManager> table;
    return table;
}

}  // namespace

void OpenMessageTable(const QString &fileName, MessageSink &sink)
{
    CloseMessageTable();
    Table() = std::make_unique<TMsgManager>(fileName, sink);
}

void CloseMessageTable(bool writeBack)
{
    if (Table() && writeBack)
        Table()->SaveMessages();
    Table().reset();
}

TMsgManager *MessageTable()
{
    return Table().get();
}

QString GetMessage(const QString &section, const QString &key, const QString &defaultText)
{
    return Table() ? Table()->GetMessage(section, key, defaultText) : defaultText;
}

}  // namespace brisel
