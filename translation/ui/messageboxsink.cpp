/*
 * A message sink that shows reports in the program's message boxes. Inside a running event loop
 * the box is deferred, and reader messages are first rendered in the program's language. Instance
 * is one sink shared for the whole run.
 */
#include "translation/ui/messageboxsink.h"

#include "translation/readermessage.h"
#include "translation/ui/messagedialog.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace brisel {

namespace {

void Show(void (*box)(const QString &), const std::string &text)
{
    const QString message = QString::fromStdString(text);
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object or a running loop on this thread, the box is shown at once.
    if (app && QThread::currentThread()->loopLevel() > 0)
        QTimer::singleShot(0, app, [box, message] { box(message); });
    else
        box(message);
}

}  // namespace

void MessageBoxSink::Error(const std::string &text)
{
    Show(ErrorMessage, text);
}

void MessageBoxSink::Error(const MessageParts &message)
{
    Show(ErrorMessage, ReaderMessage(message).toStdString());
}

void MessageBoxSink::Information(const std::string &text)
{
    Show(InfoMessage, text);
}

MessageBoxSink &MessageBoxSink::Instance()
{
    static MessageBoxSink sink;
    return sink;
}

}  // namespace brisel
