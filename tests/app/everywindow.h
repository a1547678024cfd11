// The test catalogue, the main window and every dialog and editor of the program, opened in turn
// in a chosen program language, for the tests of the windows' texts.
#pragma once

#include "guitest.h"

#include "catalogue/products/catalogue.h"
#include "catalogue/settings/setupdata.h"
#include "photometry/common/messagesink.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace brisel {

// The language files in resources/.
extern const QString kShipped;

// The shipped language files of one kind ("KVRLANG.BR?" or "KVRLANG.BM?").
QStringList Shipped(const QString &pattern);

// The language of a shipped language file, by the last letter of its extension.
int LanguageOf(const QString &file);

// Closes every message box the commands open; questions are answered Cancel.
class CloseBoxes {
public:
    CloseBoxes();

private:
    QTimer mTimer;
};

// The texts a window shows that it cuts: a caption wider than the window, or a label, button,
// tab, group box or column title narrower than its text.
QStringList CutTexts(QWidget *window);

class EveryWindowTest : public ::testing::Test {
protected:
    LanguageFolder languages;
    QTemporaryDir dir;
    CollectingMessageSink sink;
    std::unique_ptr<Catalogue> dm;
    SetupData setup;
    std::unique_ptr<TestMainWindow> window;

    void SetUp() override;
    void TearDown() override;
    void Open();
    // Switches the program language; the windows read the shipped form-text file of that
    // language, and with messages also its message file; the toolkit speaks the language too.
    void UseLanguage(int language, bool messages = false);
    // Calls visit on every dialog and editor of the program besides the main window, each while
    // it exists (the catalogue editors and value dialogs while they are shown, modal).
    void VisitEveryDialog(int language, const std::function<void(QWidget *)> &visit);
};

}  // namespace brisel
