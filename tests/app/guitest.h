// Helpers of the GUI tests: modal windows driven from a timer, a language folder of their own,
// the main window with the files of "insert files" given by the test.
#pragma once

#include "app/mainwindow/mainwindow.h"
#include "translation/languageselection.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <vector>
#include <ostream>

// Test failures show texts as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

class QTreeWidget;
class QTreeWidgetItem;

namespace brisel {

class MessageSink;

// Calls act on the next modal window of type Window once it is the active modal window (the
// caller then runs the code that opens it).
template <class Window>
void WhenModal(std::function<void(Window *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(window);
    });
    timer->start();
}

// Presses a button ("Yes", "No", "Cancel", "OK") of the next message box and keeps its text;
// next runs first.
void Answer(const char *button, QString *text = nullptr, std::function<void()> next = {});

// The main window with the open dialog of "insert files" answered by the test.
class TestMainWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    QStringList Files;
    bool FileDialog = false;  // the open dialog opens instead of giving Files
    QString Tm5File;  // empty: the save dialog opens
    QString CatalogueFile;  // empty: the open dialog opens

protected:
    QStringList ChooseProductFiles(const QString &title) override
    {
        return FileDialog ? MainWindow::ChooseProductFiles(title) : Files;
    }
    QString ChooseCatalogueFile() override
    {
        return CatalogueFile.isEmpty() ? MainWindow::ChooseCatalogueFile() : CatalogueFile;
    }
    QString ChooseTm5File(const QString &proposed) override
    {
        return Tm5File.isEmpty() ? MainWindow::ChooseTm5File(proposed) : Tm5File;
    }
};

// A temporary program folder for the language files; the languages of the run point to it
// while the object lives.
class LanguageFolder {
public:
    explicit LanguageFolder(int program = 1, int translation = 1);
    ~LanguageFolder();

    QString Path(const QString &name) const { return mDir.filePath(name); }
    // Copies a fixture of tests/data/forms into the folder.
    void Add(const QString &fixture) const;
    // Opens the message table on a copy of the shipped message file of that name (KVRLANG.BMG).
    void OpenShippedMessages(const QString &name, MessageSink &sink) const;

private:
    QTemporaryDir mDir;
    LanguageSelection mSaved;
};

// The nodes of a check outline in display order, and a mouse click on one.
std::vector<QTreeWidgetItem *> OutlineNodes(QTreeWidget *outline);
void ClickOutlineNode(QTreeWidget *outline, QTreeWidgetItem *node);

// A file of the tests' own data folder.
inline QString TestData(const QString &name)
{
    return QStringLiteral(BRISEL_TEST_DATA "/") + name;
}

QByteArray FileBytes(const QString &path);
void WriteFile(const QString &path, const QByteArray &bytes);

}  // namespace brisel
