/*
 * A shared fixture opens every window of the program in a chosen language so tests can check their
 * texts. SetUp builds a catalogue with two products in a temporary folder, UseLanguage copies that
 * language's shipped files and switches to it, and Open then builds the main window on that
 * catalogue. VisitEveryDialog hands each dialog and editor to a callback while it exists. CutTexts
 * measures a window's visible texts and lists those its widgets are too small to show whole.
 */
#include "everywindow.h"

#include "app/batch/addproductsdialog.h"
#include "app/batch/lampequipmentdialog.h"
#include "app/dialogs/aboutdialog.h"
#include "app/dialogs/diagramsettingsdialog.h"
#include "app/dialogs/graphicfilesdialog.h"
#include "app/dialogs/printsettingsdialog.h"
#include "app/dialogs/setupdialog.h"
#include "app/editors/ballastpicker.h"
#include "app/editors/groupeditor.h"
#include "app/editors/lampeditor.h"
#include "app/editors/manufacturereditor.h"
#include "app/editors/pictureeditor.h"
#include "app/editors/producttexteditor.h"
#include "app/valuedialogs/articlenumberdialog.h"
#include "app/valuedialogs/dimensionsdialog.h"
#include "app/valuedialogs/fluxfactordialog.h"
#include "app/valuedialogs/lorfactordialog.h"
#include "app/valuedialogs/luminairetypedialog.h"
#include "app/valuedialogs/mountingheightdialog.h"
#include "app/valuedialogs/productnamedialog.h"
#include "app/valuedialogs/publicstatedialog.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/languagecolumn.h"
#include "translation/programmessages.h"
#include "translation/ui/formtranslation.h"
#include "translation/ui/messagedialog.h"
#include "translation/ui/toolkitlanguage.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTableView>

namespace brisel {

// Built from the test data folder, so the shipped files are read from the source tree.
const QString kShipped = QStringLiteral(BRISEL_TEST_DATA "/../../resources/");

// Gives full paths sorted by file name, or an empty list when nothing in the folder matches.
QStringList Shipped(const QString &pattern)
{
    QStringList files;
    for (const QString &name : QDir(kShipped).entryList({pattern}, QDir::Files, QDir::Name))
        files << kShipped + name;
    return files;
}

int LanguageOf(const QString &file)
{
    // The index of the file's last character in "GEFNS", or -1 for any other character; a file
    // ending in 'F' gives 2.
    return int(QStringLiteral("GEFNS").indexOf(file.back()));
}

CloseBoxes::CloseBoxes()
{
    // Every 5 ms, and only while the event loop runs, the active modal widget is checked; the
    // timer stops with the object.
    mTimer.setInterval(5);
    QObject::connect(&mTimer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<MessageDialog *>(QApplication::activeModalWidget()))
            box->reject();
    });
    mTimer.start();
}

QStringList CutTexts(QWidget *window)
{
    QStringList cut;
    const int caption = QFontMetrics(QApplication::font()).horizontalAdvance(window->windowTitle());
    // Only a top-level window has a caption to measure.
    if (window->isWindow() && window->width() < caption + CaptionReserve)
        cut << "caption " + window->windowTitle();
    // Mnemonic markers are not drawn, so they are removed before measuring.
    const auto shown = [](const QString &text) { return QString(text).remove('&'); };
    // The widest line of a label.
    const auto wide = [&shown](const QLabel *label) {
        int width = 0;
        for (const QString &line : shown(label->text()).split(u'\n'))
            width = std::max(width, label->fontMetrics().horizontalAdvance(line));
        return width;
    };
    // Word-wrapped and rich-text labels are skipped, because their drawn width is not the width of
    // a plain line.
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisible() && !label->wordWrap() && label->textFormat() != Qt::RichText
            && label->contentsRect().width() < wide(label))
            cut << label->objectName() + ": " + label->text();
    // A button's frame takes a few pixels on either side of the text, a check box its box.
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->isVisible() && !button->text().isEmpty()
            && button->width() < button->fontMetrics().horizontalAdvance(shown(button->text())) + 8)
            cut << button->objectName() + ": " + button->text();
    // A group box's title needs a wider margin than a button's text.
    for (QGroupBox *box : window->findChildren<QGroupBox *>())
        if (box->isVisible() && box->width() < box->fontMetrics().horizontalAdvance(shown(box->title())) + 16)
            cut << box->objectName() + ": " + box->title();
    // A tab that the bar elides; a bar with scroll buttons shows every tab whole.
    for (QTabBar *bar : window->findChildren<QTabBar *>())
        if (bar->isVisible() && bar->elideMode() != Qt::ElideNone)
            for (int tab = 0; tab < bar->count(); ++tab)
                if (bar->tabRect(tab).width() < bar->fontMetrics().horizontalAdvance(shown(bar->tabText(tab))) + 8)
                    cut << bar->objectName() + ": " + bar->tabText(tab);
    // Only visible horizontal headers with a model have column titles to measure.
    for (QHeaderView *header : window->findChildren<QHeaderView *>()) {
        if (!header->isVisible() || header->orientation() != Qt::Horizontal || !header->model())
            continue;
        for (int section = 0; section < header->count(); ++section) {
            const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
            // Hidden and zero-width columns are not shown, so they cannot cut a title; a cut title
            // is reported under the name of the header's parent view.
            if (!header->isSectionHidden(section) && header->sectionSize(section) > 0
                && header->sectionSize(section) < header->fontMetrics().horizontalAdvance(title) + 8)
                cut << header->parentWidget()->objectName() + ": " + title;
        }
    }
    // Each entry is the object's name and its unstripped text; an empty list means nothing is cut.
    return cut;
}

void EveryWindowTest::SetUp()
{
    // The catalogue file is created first, then opened, then given one product from each of two
    // photometry files.
    CreateCatalogue(dir.filePath("BRSL32.MDB"));
    dm = std::make_unique<Catalogue>(dir.filePath("BRSL32.MDB"), sink);
    for (const char *file : {"catalogue/spot.ies", "ldt/isym3_dc15.ldt"})
        dm->CreateProductFromFile(QStringLiteral(BRISEL_TEST_DATA "/") + QLatin1String(file));
}

void EveryWindowTest::TearDown()
{
    // The window goes before the message table is closed, so it is destroyed while the table is
    // still open.
    window.reset();
    CloseMessageTable(false);
}

void EveryWindowTest::Open()
{
    // Each call replaces any earlier window, which is destroyed.
    window = std::make_unique<TestMainWindow>(*dm, setup, dir.filePath("config/BRSL32_2.ini"));
}

void EveryWindowTest::UseLanguage(int language, bool messages)
{
    // The program language, the translation language and the settings all get the same language.
    Languages().Program = Languages().Translation = language;
    setup.misc.language = language;
    // A failure ends the method here, before any file is copied.
    ASSERT_TRUE(UseToolkitLanguage(ProgramLanguageCode(language)));
    // The language must be 0 to 4, the positions in "GEFNS".
    const QChar letter = QStringLiteral("GEFNS").at(language);
    const auto copy = [this](const QString &file) {
        // A file already in the folder is kept, because the copy is made only when it is missing;
        // the owner is then given write access to it either way.
        if (!QFile::exists(languages.Path(file)))
            QFile::copy(kShipped + file, languages.Path(file));
        QFile::setPermissions(languages.Path(file), QFile::ReadOwner | QFile::WriteOwner);
        return languages.Path(file);
    };
    // The form-text file is copied every time; the message file is copied and opened only when
    // messages are asked for.
    copy(QStringLiteral("KVRLANG.BR") + letter);
    if (messages)
        OpenMessageTable(copy(QStringLiteral("KVRLANG.BM") + letter), sink);
}

void EveryWindowTest::VisitEveryDialog(int language, const std::function<void(QWidget *)> &visit)
{
    {
        // These dialogs are built directly and visited without being shown; they are destroyed
        // when the block ends.
        SetupDialog setupDialog(setup, language);
        GraphicFilesDialog wmfDialog(setup);
        PrintSettingsDialog printDialog(setup);
        ArticleNumberDialog articleDialog("A-1");
        AboutDialog about;
        DiagramSettingsDialog diagramSettings(setup, DiagramKind::Polar);
        for (QWidget *dialog : std::initializer_list<QWidget *>{&setupDialog, &wmfDialog, &printDialog, &articleDialog,
                                                                &about, &diagramSettings})
            visit(dialog);
    }
    // Each editor call blocks in its own modal loop, so the timer is armed before the call; it
    // visits the dialog once it is shown and rejects it, which lets the call return.
    const auto whenShown = [&] {
        WhenModal<QDialog>([&](QDialog *dialog) {
            visit(dialog);
            dialog->reject();
        });
    };
    // The editors edit these values in place; they are locals only so that each editor has
    // something to edit.
    double number = 1;
    int index = 0;
    QString name;
    DimensionChange dimensions;
    LampEquipmentChange lamps;
    const std::function<void()> editors[] = {
        [&] { EditMountingHeight(number); },
        [&] { EditFluxFactor(number); },
        [&] { EditProductName(name); },
        [&] { EditPublicState(index); },
        [&] { EditLuminaireType(index); },
        [&] { EditDimensions(dimensions); },
        [&] { EditLampEquipment(*dm, lamps); },
        [&] { EditLorFactor(70); },
        [&] { SelectLamp(*dm, 0); },
        [&] { SelectManufacturer(*dm, 0); },
        [&] { SelectGroup(*dm, 0, language); },
        [&] { SelectText(*dm, 0); },
        [&] { SelectImage(*dm, 0, dir.path()); },
        [&] { SelectSketch(*dm, 0, dir.path()); },
        [&] { SelectBallast(*dm, 0); },
        [&] {
            AddProductsDialog::Choice choice;
            ChooseAddProducts(choice);
        },
    };
    // Every editor is opened in turn, and each is given its own newly armed timer.
    for (const auto &open : editors) {
        whenShown();
        open();
    }
}

}  // namespace brisel
