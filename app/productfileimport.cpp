#include "app/productfileimport.h"

#include "catalogue/catalogueerror.h"
#include "catalogue/dmlum.h"
#include "photometry/messagesink.h"
#include "translation/messagetable.h"
#include "translation/ui/platformtexts.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace brisel {

namespace {

// The reader's own messages about the file, on one line.
QString Reasons(const CollectingMessageSink &sink)
{
    QStringList reasons;
    for (const CollectingMessageSink::Message &message : sink.Messages)
        reasons << QString::fromStdString(message.text).simplified();
    return reasons.join(QStringLiteral("; "));
}

}  // namespace

ProductFileImport ImportProductFiles(TDMLUM &dm, const QStringList &files, QWidget *parent)
{
    ProductFileImport result;
    QProgressDialog progress(QString(), PlatformTextOf(PlatformText::Cancel), 0, int(files.size()), parent);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.show();
    for (int done = 0; done < files.size(); ++done) {
        const QString &file = files[done];
        progress.setLabelText(file);
        progress.setValue(done);
        // Paint and take the Cancel click before each file.
        QCoreApplication::processEvents();
        if (progress.wasCanceled()) {
            result.cancelled = true;
            break;
        }
        CollectingMessageSink readerMessages;
        try {
            const int key = dm.CreateProductFromFile(file, &readerMessages);
            if (key > 0) {
                result.lastKey = key;
                ++result.imported;
                continue;
            }
            const QString reasons = Reasons(readerMessages);
            result.failures << GetMessage(QStringLiteral("errMSG"), QStringLiteral("ERROR2"),
                                          QStringLiteral("cannot read the luminaire file : "))
                                   + file + (reasons.isEmpty() ? QString() : QStringLiteral(" (") + reasons + u')');
        } catch (const CatalogueError &error) {
            result.failures << file + QStringLiteral(" : ") + error.message();
        }
    }
    progress.setValue(int(files.size()));
    return result;
}

}  // namespace brisel
