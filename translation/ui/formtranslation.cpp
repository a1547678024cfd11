#include "translation/ui/formtranslation.h"

#include "translation/languageselection.h"
#include "translation/programmessages.h"
#include "translation/ui/dialogtool.h"
#include "translation/ui/messageboxsink.h"
#include "translation/ui/formtexteditor.h"
#include "translation/ui/messagefileeditor.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLayout>
#include <QFontMetrics>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

namespace brisel {

namespace {

void OnKeys(QWidget *window, QKeyCombination keys, std::function<void()> action)
{
    auto *shortcut = new QShortcut(QKeySequence(keys), window);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
}

// Keeps a window at least as wide as its caption needs in the title bar, whatever language
// the caption is in.
class CaptionFit : public QObject {
public:
    explicit CaptionFit(QWidget *window) : QObject(window), mWindow(window), mOwnMinimum(window->minimumWidth())
    {
        window->installEventFilter(this);
        Fit();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == mWindow && event->type() == QEvent::WindowTitleChange)
            Fit();
        return false;
    }

private:
    void Fit()
    {
        if (!mWindow->isWindow())
            return;
        const int caption = QFontMetrics(QApplication::font()).horizontalAdvance(mWindow->windowTitle());
        // A minimum of the window's own replaces that of its layout: keep room for the texts too.
        const int texts = mWindow->layout() ? mWindow->layout()->totalMinimumSize().width() : 0;
        mWindow->setMinimumWidth(std::max({mOwnMinimum, caption + CaptionReserve, texts}));
    }

    QWidget *mWindow;
    int mOwnMinimum;
};

void EditTexts(QWidget *target)
{
    OpenTranslationEditor(target, Languages().FormTextFile(), Languages().TranslationFormTextFile());
}

}  // namespace

void InstallFormTranslation(QWidget *window, const FormTranslationOptions &options)
{
    const QString file = Languages().FormTextFile();
    if (QFile::exists(file)) {
        TranslateForm(file, window);
        // The layouts measured the built-in texts: they measure the translated ones from now on.
        for (QLayout *layout : window->findChildren<QLayout *>())
            layout->invalidate();
    } else if (options.RecordWhenMissing)
        RecordFormTexts(file, window, MessageBoxSink::Instance());
    new CaptionFit(window);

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
