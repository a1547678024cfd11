/*
 * Imports luminaire files as products, one file at a time, under a cancellable progress dialog.
 * When a file already has products in the catalogue, the ask callback (AskAboutReimport fits it)
 * decides whether to skip the file, add it anyway or replace the old products. A "for all" answer
 * is reused for later files. ImportProductFiles counts imports and skips, keeps the last new key
 * and collects failure lines, and UnreadableFileLine turns reader messages into such a line.
 */
#include "app/batch/productfileimport.h"

#include "catalogue/engine/catalogueerror.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/productcommands.h"
#include "photometry/common/messagesink.h"
#include "translation/programmessages.h"
#include "translation/readermessage.h"
#include "translation/ui/platformtexts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include <optional>
#include <utility>

namespace brisel {

QString UnreadableFileLine(const QString &file, const CollectingMessageSink &readerMessages)
{
    QStringList reasons;
    // A message that carries a key is translated through ReaderMessage, otherwise its raw text is
    // used. simplified() folds line breaks and runs of spaces into single spaces.
    for (const CollectingMessageSink::Message &message : readerMessages.Messages)
        reasons
            << (*message.parts.Key ? ReaderMessage(message.parts) : QString::fromStdString(message.text)).simplified();
    // Readers that do not take a file say nothing about it.
    if (reasons.isEmpty())
        reasons << GetMessage(QStringLiteral("errMSG"), QStringLiteral("NOREADER"), QStringLiteral("no known format"));
    // For example, a file a.ldt that no reader takes gives "cannot read the luminaire file : a.ldt
    // (no known format)".
    return GetMessage(QStringLiteral("errMSG"), QStringLiteral("ERROR2"), QStringLiteral("cannot read the luminaire file : "))
           + file + QStringLiteral(" (") + reasons.join(QStringLiteral("; ")) + u')';
}

ReimportChoice AskAboutReimport(const QString &file, const QStringList &articles, QWidget *parent)
{
    const auto text = [](const char *key, const char *english) {
        return GetMessage(QStringLiteral("qMSG"), QLatin1String(key), QLatin1String(english));
    };
    QMessageBox box(QMessageBox::Question, text("REIMPCAP", "insert files"),
                    file + u'\n' + text("REIMPMSG", "is already in the catalogue as") + u' ' + articles.join(QStringLiteral(", ")),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("ReimportBox"));
    // Pairing each answer with its button lets the loop after exec map the clicked button back to
    // an answer.
    const std::pair<ReimportAnswer, QPushButton *> buttons[] = {
        {ReimportAnswer::Skip, box.addButton(text("REIMPSKIP", "skip"), QMessageBox::RejectRole)},
        {ReimportAnswer::Add, box.addButton(text("REIMPADD", "add anyway"), QMessageBox::AcceptRole)},
        {ReimportAnswer::Replace, box.addButton(text("REIMPREPL", "replace"), QMessageBox::DestructiveRole)},
    };
    buttons[0].second->setObjectName(QStringLiteral("SkipBtn"));
    buttons[1].second->setObjectName(QStringLiteral("AddBtn"));
    buttons[2].second->setObjectName(QStringLiteral("ReplaceBtn"));
    // Skip is both the default and the escape button, so Enter, Esc and closing the box all skip
    // the file.
    box.setDefaultButton(buttons[0].second);
    box.setEscapeButton(buttons[0].second);
    auto *forAll = new QCheckBox(text("REIMPALL", "for all further files"), &box);
    forAll->setObjectName(QStringLiteral("ForAllCheck"));
    box.setCheckBox(forAll);
    box.exec();
    ReimportChoice choice;
    for (const auto &[answer, button] : buttons)
        if (box.clickedButton() == button)
            choice.answer = answer;
    // The "for all" box is read whichever button was clicked.
    choice.forAll = forAll->isChecked();
    return choice;
}

ProductFileImport ImportProductFiles(Catalogue &dm, const QStringList &files, QWidget *parent,
                                     const ReimportQuestion &ask)
{
    ProductFileImport result;
    std::optional<ReimportAnswer> answerForAll;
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
        // The bar is set to the number of files finished before the current file is read.
        progress.setValue(done);
        // Paint and take the Cancel click before each file.
        QCoreApplication::processEvents();
        // A cancel stops the loop before the next file. Files already imported stay in the
        // catalogue.
        if (progress.wasCanceled()) {
            result.cancelled = true;
            break;
        }
        // Each file gets a fresh sink, so a failure line lists only that file's reader messages.
        CollectingMessageSink readerMessages;
        try {
            const QList<int> holders = dm.ProductsImportedFrom(file);
            // A file without earlier products is always added, without asking.
            ReimportAnswer answer = ReimportAnswer::Add;
            if (!holders.isEmpty()) {
                // The question is asked only until an answer has been marked for all files. The
                // products are listed by their PR_QVNO article numbers.
                if (!answerForAll) {
                    QStringList articles;
                    for (const int holder : holders)
                        articles << ReadProduct(dm, holder).value(QStringLiteral("PR_QVNO")).toString();
                    const ReimportChoice choice = ask(file, articles);
                    answer = choice.answer;
                    if (choice.forAll)
                        answerForAll = answer;
                } else {
                    answer = *answerForAll;
                }
            }
            if (answer == ReimportAnswer::Skip) {
                ++result.skipped;
                continue;
            }
            // A positive key means the file was read and a product was created.
            const int key = dm.CreateProductFromFile(file, &readerMessages);
            if (key > 0) {
                // The old products are deleted only after the new one exists, so a file that
                // cannot be read leaves them in place.
                if (answer == ReimportAnswer::Replace)
                    for (const int holder : holders)
                        DeleteProduct(dm, holder);
                result.lastKey = key;
                ++result.imported;
                continue;
            }
            result.failures << UnreadableFileLine(file, readerMessages);
        } catch (const CatalogueError &error) {
            result.failures << file + QStringLiteral(" : ") + error.message();
        }
    }
    // The bar is set to the full count at the end, even after a cancel.
    progress.setValue(int(files.size()));
    return result;
}

}  // namespace brisel
