// "insert files": photometric files become products one by one under a progress dialog with
// Cancel. Each file is imported whole or not at all, so a cancelled run keeps the files done so
// far; the window keeps painting between files. Files that fail are collected with their reason
// instead of each opening a box.
//
// A file whose bytes some product already holds is a re-import: the user chooses to skip it,
// add it anyway, or replace those products by it (they are marked deleted once the new one is
// in), for this file or for all further ones.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace brisel {

class CollectingMessageSink;
class Catalogue;

struct ProductFileImport {
    int lastKey = 0;      // the last product made, 0 when none
    int imported = 0;
    int skipped = 0;      // files already in the catalogue, skipped
    bool cancelled = false;
    QStringList failures;  // one line per file that failed: its path and the reason
};

// "cannot read the luminaire file : FILE (the reader's messages, or "no known format")", on one
// line.
QString UnreadableFileLine(const QString &file, const CollectingMessageSink &readerMessages);

enum class ReimportAnswer { Skip, Add, Replace };
struct ReimportChoice {
    ReimportAnswer answer = ReimportAnswer::Skip;
    bool forAll = false;  // the answer holds for every further file of the run
};
// The question for a file that the products with these article numbers already hold.
using ReimportQuestion = std::function<ReimportChoice(const QString &file, const QStringList &articles)>;

// The question as a box with "skip", "add anyway", "replace" and "for all further files".
ReimportChoice AskAboutReimport(const QString &file, const QStringList &articles, QWidget *parent);

ProductFileImport ImportProductFiles(Catalogue &dm, const QStringList &files, QWidget *parent,
                                     const ReimportQuestion &ask);

}  // namespace brisel
