/*
 * These helpers serve the GUI tests. LanguageFolder points the run's languages at a temporary
 * folder and restores the earlier ones on destruction. Answer drives the next message box through
 * WhenModal's timer. Small helpers read an outline's items, click one, and read or write whole
 * files.
 */
#include "guitest.h"

#include "translation/programmessages.h"
#include "translation/ui/messagedialog.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace brisel {

LanguageFolder::LanguageFolder(int program, int translation) : mSaved(Languages())
{
    // The earlier selection is kept in mSaved, which the destructor puts back.
    Languages() = {mDir.path(), program, translation};
}

LanguageFolder::~LanguageFolder()
{
    Languages() = mSaved;
}

void LanguageFolder::Add(const QString &fixture) const
{
    // The copy fails if the file is already there, which stops the test.
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRISEL_TEST_DATA "/forms/") + fixture, Path(fixture)));
    QFile::setPermissions(Path(fixture), QFile::ReadOwner | QFile::WriteOwner);
}

void LanguageFolder::OpenShippedMessages(const QString &name, MessageSink &sink) const
{
    // The old copy is removed first because the copy would not overwrite it.
    QFile::remove(Path(name));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRISEL_SOURCE_DIR "/resources/") + name, Path(name)));
    QFile::setPermissions(Path(name), QFile::ReadOwner | QFile::WriteOwner);
    OpenMessageTable(Path(name), sink);
}

void Answer(const char *button, QString *text, std::function<void()> next)
{
    WhenModal<MessageDialog>([=](MessageDialog *box) {
        // The message text is read before the button is pressed, while the box still exists.
        if (text)
            *text = box->findChild<QLabel *>(QStringLiteral("Message"))->text();
        // Running next before the click lets a test arm the answer to the following box, as a
        // report after a question needs.
        if (next)
            next();
        box->findChild<QPushButton *>(QLatin1String(button))->click();
    });
}

std::vector<QTreeWidgetItem *> OutlineNodes(QTreeWidget *outline)
{
    std::vector<QTreeWidgetItem *> nodes;
    // Visits every item, collapsed or not, parent before children.
    for (QTreeWidgetItemIterator it(outline); *it; ++it)
        nodes.push_back(*it);
    return nodes;
}

void ClickOutlineNode(QTreeWidget *outline, QTreeWidgetItem *node)
{
    // Scrolling first puts the item's rectangle inside the viewport, so the click lands on it.
    outline->scrollToItem(node);
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualItemRect(node).center());
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed open ends the helper with a test failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace brisel
