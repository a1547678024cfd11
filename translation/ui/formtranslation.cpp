#include "translation/ui/formtranslation.h"

#include "translation/languageselection.h"
#include "translation/messagetable.h"
#include "translation/ui/dialogtool.h"
#include "translation/ui/messageboxsink.h"
#include "translation/ui/translatorsimpledlg.h"
#include "translation/ui/trnsmsgform.h"

#include <QFile>
#include <QShortcut>
#include <QWidget>

namespace brisel {

namespace {

void OnKeys(QWidget *window, QKeyCombination keys, std::function<void()> action)
{
    auto *shortcut = new QShortcut(QKeySequence(keys), window);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
}

void EditTexts(QWidget *target)
{
    OpenTranslationEditor(target, Languages().FormTextFile(), Languages().TranslationFormTextFile());
}

}  // namespace

void InstallFormTranslation(QWidget *window, const FormTranslationOptions &options)
{
    const QString file = Languages().FormTextFile();
    if (QFile::exists(file))
        TranslateForm(file, window);
    else if (options.RecordWhenMissing)
        RecordFormTexts(file, window, MessageBoxSink::Instance());

    OnKeys(window, Qt::CTRL | Qt::Key_F2, [window, target = options.EditorTarget] {
        EditTexts(target ? target() : window);
    });
    if (QWidget *menu = options.Menu)
        OnKeys(window, Qt::CTRL | Qt::Key_F3, [menu] { EditTexts(menu); });
    if (QWidget *menu = options.PopupMenu)
        OnKeys(window, Qt::CTRL | Qt::SHIFT | Qt::Key_F3, [menu] { EditTexts(menu); });
    if (options.AfterMessageEditor)
        OnKeys(window, Qt::CTRL | Qt::SHIFT | Qt::Key_F2, [after = options.AfterMessageEditor] {
            RunMessageEditor();
            after();
        });
}

void RunMessageEditor()
{
    OpenMessageEditor(Languages().MessageFile(), Languages().TranslationMessageFile());
    // The editor wrote the file itself: the old table is dropped, not written over it.
    CloseMessageTable(false);
    OpenMessageTable(Languages().TranslationMessageFile(), MessageBoxSink::Instance());
}

}  // namespace brisel
