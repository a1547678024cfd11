/*
 * RunGuarded catches only CatalogueError, shows its message and returns false; other exceptions
 * pass through. WaitCursor pushes and pops the override cursor.
 */
#include "app/common/commandguard.h"

#include "catalogue/engine/catalogueerror.h"
#include "translation/ui/messagedialog.h"

#include <QApplication>

namespace brisel {

bool RunGuarded(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const CatalogueError &error) {
        ErrorMessage(error.message());
        return false;
    }
}

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

}  // namespace brisel
