// Every window, dialog, tab and editor page shown in each of the five languages: each text is of
// that language and fits its box.
#include "everywindow.h"
#include "support/languagewords.h"

#include "app/dialogs/combinationdialog.h"
#include "app/dialogs/conversiondialog.h"
#include "app/dialogs/diagramsettingsdialog.h"
#include "app/editors/producteditor.h"
#include "app/mainwindow/diagrampanel.h"
#include "output/diagrams/diagramtext.h"
#include "translation/languagefile.h"
#include "translation/programmessages.h"
#include "translation/ui/messagedialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

namespace brisel {
namespace {

// A text as the language files hold it and a window shows it: without its mnemonic mark, spaces
// and the colon or dots that end a label, in lower case.
QString Normal(QString text)
{
    text.remove(u'&');
    text = text.simplified().toLower();
    while (!text.isEmpty() && (text.endsWith(u':') || text.endsWith(u'.') || text.endsWith(QChar(0x2026))
                               || text.endsWith(u'?') || text.endsWith(u' ')))
        text.chop(1);
    return text;
}

// Texts that stand as they are in every language (names, abbreviations, units), and words that
// a language shares with English.
const QSet<QString> kEveryLanguage = {"ok", "ugr", "info", "led", "cie", "dialux", "eulumdat", "eulum-dat", "gldf",
                                      "ies", "tm14", "ltli", "pdf", "svg", "png", "jpg", "wmf", "eps", "bmp", "lm",
                                      "cd/klm", "cd / klm", "lx", "mm", "cd", "sql", "mdb", "csv", "brisel",
                                      "calculux", "deutsch", "english", "français", "nederlands", "español"};
const QSet<QString> kShared[] = {
    {"format", "name", "revision", "linear"},
    {},
    {"format", "public", "conversion", "direct", "indirect", "indirect/direct", "direct-indirect", "dimensions",
     "flux / lm"},
    {"format", "extra", "reflector", "direct", "indirect", "indirect/direct", "direct-indirect", "diagram", "factor",
     "lamp", "overhang / m"},
    {"interior", "exterior", "reflector", "no", "factor", "color"},
};

// The whole texts of the English language files that a translation gives in words of its own:
// a window of another language that shows one shows it untranslated.
class EnglishTexts {
public:
    EnglishTexts()
    {
        const auto read = [](QChar letter) {
            QHash<QString, QString> values;
            for (const QString &kind : {QStringLiteral("KVRLANG.BR"), QStringLiteral("KVRLANG.BM")}) {
                const LanguageFile file(kShipped + kind + letter);
                for (int i = 0; i < file.SectionCount(); ++i)
                    for (const LanguageEntry &entry : file.Section(i).Entries)
                        values.insert(file.Section(i).Name + '/' + entry.Key, Normal(entry.Value));
            }
            return values;
        };
        mEnglish = read(u'E');
        for (int language = 0; language < 5; ++language) {
            if (language == 1)
                continue;
            const QHash<QString, QString> own = read(QStringLiteral("GEFNS").at(language));
            for (auto entry = own.begin(); entry != own.end(); ++entry)
                if (mEnglish.value(entry.key()) != entry.value())
                    mTranslated[language].insert(entry.value());
        }
        for (const QString &value : std::as_const(mEnglish))
            mEnglishValues.insert(value);
    }

    // The texts of `shown` that are English texts the language translates nowhere.
    QStringList Untranslated(const QStringList &shown, int language) const
    {
        QStringList found;
        for (const QString &text : shown) {
            const QString normal = Normal(text);
            // Texts with figures are the windows' own (angles, grids, formats), not the files'.
            if (language != 1 && mEnglishValues.contains(normal) && !mTranslated[language].contains(normal)
                && !kEveryLanguage.contains(normal) && !kShared[language].contains(normal)
                && normal.count(QRegularExpression("[a-z]")) >= 2 && !normal.contains(QRegularExpression("[0-9]")))
                found << text;
        }
        return found;
    }

private:
    QHash<QString, QString> mEnglish;
    QSet<QString> mEnglishValues;
    QSet<QString> mTranslated[5];
};

// The entries of menus and their submenus, each with its key as the menu shows it.
QStringList MenuTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (QAction *action : actions) {
        texts << action->text() + ' ' + action->shortcut().toString(QKeySequence::NativeText) << action->toolTip();
        if (action->menu())
            texts << MenuTexts(action->menu()->actions());
    }
    return texts;
}

// The texts the visible widgets of a window show: captions, labels, buttons, group boxes, tabs,
// column titles, list entries, examples in empty fields and tooltips.
QStringList ShownTexts(QWidget *window)
{
    QStringList texts{window->windowTitle()};
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        if (!widget->isVisible())
            continue;
        texts << widget->toolTip();
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << (label->textFormat() == Qt::PlainText ? label->text()
                                                           : QTextDocumentFragment::fromHtml(label->text()).toPlainText());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        else if (auto *box = qobject_cast<QGroupBox *>(widget))
            texts << box->title();
        else if (auto *bar = qobject_cast<QTabBar *>(widget))
            for (int tab = 0; tab < bar->count(); ++tab)
                texts << bar->tabText(tab) << bar->tabToolTip(tab);
        else if (auto *header = qobject_cast<QHeaderView *>(widget); header && header->model())
            for (int section = 0; section < header->count(); ++section)
                texts << header->model()->headerData(section, header->orientation()).toString();
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            texts << edit->placeholderText();
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            for (int item = 0; item < combo->count(); ++item)
                texts << combo->itemText(item);
        else if (auto *menus = qobject_cast<QMenuBar *>(widget))
            texts << MenuTexts(menus->actions());
    }
    // A text of several lines is several texts.
    QStringList lines;
    for (const QString &text : std::as_const(texts))
        lines << QString(text).remove(u'&').split(u'\n');
    lines.removeAll(QString());
    return lines;
}

class EveryLanguageTest : public EveryWindowTest {
protected:
    QStringList foreign;
    QStringList cut;
    EnglishTexts english;

    // Looks at a window as it is shown, at each page of its tabs.
    void Look(QWidget *shown, int language)
    {
        if (!shown->isVisible()) {
            shown->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        }
        const auto look = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QString name = QString::fromLatin1(shown->metaObject()->className()) + ": ";
            const QStringList texts = ShownTexts(shown);
            for (const QString &text : test::ForeignWords(texts, language) + english.Untranslated(texts, language))
                foreign << name + text;
            for (const QString &text : CutTexts(shown))
                cut << name + text;
        };
        look();
        for (QTabWidget *pages : shown->findChildren<QTabWidget *>())
            for (int page = 0; page < pages->count(); ++page) {
                if (!pages->isVisible())
                    continue;
                pages->setCurrentIndex(page);
                look();
            }
    }
};

TEST_F(EveryLanguageTest, EveryWindowShowsOnlyTheProgramLanguageAndFitsItsTexts)
{
    int language = 1;
    // The message boxes the pages open are looked at too, and closed.
    QTimer boxes;
    boxes.setInterval(5);
    QObject::connect(&boxes, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<MessageDialog *>(QApplication::activeModalWidget())) {
            Look(box, language);
            box->reject();
        }
    });
    boxes.start();
    for (const int program : {1, 0, 2, 3, 4}) {
        language = program;
        SCOPED_TRACE(language);
        foreign.clear();
        cut.clear();
        UseLanguage(language, true);
        SetDiagramMessageLookup(GetMessage);
        Open();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->MoveToKey(1);
        window->UpdateDetail();
        Look(window.get(), language);
        ASSERT_TRUE(window->ChangePage(MainWindow::DiagramPage));
        for (int tab = 0; tab < window->Diagrams()->Tabs()->count(); ++tab) {
            window->Diagrams()->Tabs()->setCurrentIndex(tab);
            Look(window.get(), language);
        }
        ASSERT_TRUE(window->ChangePage(MainWindow::EditPage));
        Look(window.get(), language);
        VisitEveryDialog(language, [&](QWidget *dialog) { Look(dialog, language); });
        {
            ConversionDialog conversion(setup.conversion, setup.files);
            Look(&conversion, language);
            CombinationDialog combination(*dm, setup.polar);
            Look(&combination, language);
        }
        for (std::size_t kind = 0; kind <= std::size_t(DiagramKind::PlanningAidLuminance); ++kind) {
            DiagramSettingsDialog settings(setup, DiagramKind(kind));
            Look(&settings, language);
        }
        foreign.removeDuplicates();
        cut.removeDuplicates();
        EXPECT_EQ(foreign, QStringList());
        EXPECT_EQ(cut, QStringList());
        window.reset();
        SetDiagramMessageLookup({});
        CloseMessageTable(false);
    }
}

}  // namespace
}  // namespace brisel
