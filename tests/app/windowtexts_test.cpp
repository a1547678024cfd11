// The texts of the program's windows and messages against the language files shipped in
// resources/, and the room the windows give their texts in every shipped language.
#include "everywindow.h"
#include "support/fixturefile.h"
#include "support/languagewords.h"

#include "app/batch/addproductsdialog.h"
#include "app/batch/batchcommands.h"
#include "app/batch/lampequipmentdialog.h"
#include "app/dialogs/aboutdialog.h"
#include "app/dialogs/combinationdialog.h"
#include "app/dialogs/conversiondialog.h"
#include "app/dialogs/diagramsettingsdialog.h"
#include "app/dialogs/graphicfilesdialog.h"
#include "app/dialogs/printsettingsdialog.h"
#include "app/dialogs/setupdialog.h"
#include "app/editors/ballastpicker.h"
#include "app/editors/groupeditor.h"
#include "app/editors/lampeditor.h"
#include "app/editors/manufacturereditor.h"
#include "app/editors/pictureeditor.h"
#include "app/editors/producteditor.h"
#include "app/editors/producttexteditor.h"
#include "app/mainwindow/detailpanel.h"
#include "app/mainwindow/diagrampanel.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/productlistmodel.h"
#include "app/valuedialogs/articlenumberdialog.h"
#include "app/valuedialogs/dimensionsdialog.h"
#include "app/valuedialogs/fluxfactordialog.h"
#include "app/valuedialogs/lorfactordialog.h"
#include "app/valuedialogs/luminairetypedialog.h"
#include "app/valuedialogs/mountingheightdialog.h"
#include "app/valuedialogs/productnamedialog.h"
#include "app/valuedialogs/publicstatedialog.h"
#include "calc/road/roadcalcsettings.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/productgraphicfiles.h"
#include "catalogue/settings/setupdata.h"
#include "output/diagrams/diagramtext.h"
#include "output/sheets/graphicfiles.h"
#include "output/surface/recordingcontext.h"
#include "output/surface/textmetrics.h"
#include "output/surface/metafile.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/messagesink.h"
#include "translation/languagefile.h"
#include "translation/programmessages.h"
#include "translation/ui/dialogtool.h"
#include "translation/ui/formtranslation.h"
#include "translation/ui/messagedialog.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <map>
#include <set>

#include <gtest/gtest.h>

namespace brisel {
namespace {

// Every section/key of `recorded` that `shipped` lacks.
QStringList MissingKeys(const LanguageFile &recorded, const QString &shipped)
{
    const LanguageFile file(shipped);
    QStringList missing;
    for (int i = 0; i < recorded.SectionCount(); ++i) {
        const LanguageSection &section = recorded.Section(i);
        for (const LanguageEntry &entry : section.Entries)
            if (file.ReadString(section.Name, entry.Key, "\x01") == "\x01")
                missing << section.Name + '/' + entry.Key;
    }
    return missing;
}

class WindowTextsTest : public EveryWindowTest {
protected:
    // Records the texts of the main window, its menus and the product editor into one file.
    void RecordWindowAndEditor(const QString &recorded)
    {
        ASSERT_TRUE(RecordFormTexts(recorded, window.get(), sink));
        ASSERT_TRUE(RecordMenuTexts(recorded, window->menuBar(), sink));
        ASSERT_TRUE(RecordMenuTexts(recorded, window->Batch()->ChangeMenu(), sink));
        ASSERT_TRUE(window->ChangePage(MainWindow::EditPage));
        ASSERT_TRUE(RecordFormTexts(recorded, window->Editor(), sink));
    }
    // Records the texts of every window, dialog and editor of the program into one file, in the
    // given program language.
    void RecordEveryWindow(const QString &recorded, int language)
    {
        Open();
        ASSERT_NO_FATAL_FAILURE(RecordWindowAndEditor(recorded));
        VisitEveryDialog(language, [&](QWidget *dialog) { EXPECT_TRUE(RecordFormTexts(recorded, dialog, sink)); });
    }
};

// Each window and menu of the program records its texts in the file's language; every key must
// be in every shipped form-text file, so that no window stays English in another language.
TEST_F(WindowTextsTest, EveryWindowsTextsAreInEveryShippedFormTextFile)
{
    const QStringList shipped = Shipped("KVRLANG.BR?");
    ASSERT_FALSE(shipped.isEmpty());
    for (const QString &file : shipped) {
        SCOPED_TRACE(file.toStdString());
        UseLanguage(LanguageOf(file));
        const QString recorded = dir.filePath("recorded" + QString::number(LanguageOf(file)) + ".BRX");
        ASSERT_NO_FATAL_FAILURE(RecordEveryWindow(recorded, LanguageOf(file)));
        const LanguageFile texts(recorded);
        EXPECT_EQ(texts.SectionCount(), 26);
        EXPECT_NE(texts.ReadString("TQVMainForm", "CAPTION", ""), "");
        EXPECT_EQ(MissingKeys(texts, file), QStringList());
        window.reset();
    }
}

// The section and key names of the form-text files are stored names: every window records the
// same file, byte for byte, as the fixture recorded from the program of an earlier release.
TEST_F(WindowTextsTest, EveryWindowRecordsTheStoredSectionsAndKeys)
{
    for (const char *name : {"KVRLANG.BRE", "KVRLANG.BRG"}) {
        SCOPED_TRACE(name);
        const QString file = QLatin1String(name);
        UseLanguage(LanguageOf(file));
        const QString recorded = dir.filePath(file);
        ASSERT_NO_FATAL_FAILURE(RecordEveryWindow(recorded, LanguageOf(file)));
        ConversionDialog conversion(setup.conversion, setup.files);
        CombinationDialog combination(*dm, setup.polar);
        ASSERT_TRUE(RecordFormTexts(recorded, &conversion, sink));
        ASSERT_TRUE(RecordFormTexts(recorded, &combination, sink));
        window.reset();
        EXPECT_EQ(test::ReadBytes(recorded.toStdString()), test::ReadBytes(test::FixturePath("stored/" + std::string(name))));
    }
}

// Each diagram tab's caption names the tab's diagram in English and in every shipped form-text
// file: the road and planning-aid tabs by their words, the quantity by its last letter (E or L);
// German, whose file lists these tabs in another order than the window, by its exact texts.
TEST_F(WindowTextsTest, EveryDiagramTabIsCaptionedByItsKind)
{
    struct Expected {
        DiagramKind kind;
        bool road;
        QChar quantity;
        const char *german;
    };
    const Expected expected[] = {
        {DiagramKind::Polar, false, {}, "Polardiagramm"},
        {DiagramKind::Luminance, false, {}, "Leuchtdichtediagramm"},
        {DiagramKind::RoadLuminance, true, 'L', "Straßenberechnung L"},
        {DiagramKind::RoadIlluminance, true, 'E', "Straßenberechnung E"},
        {DiagramKind::PlanningAidIlluminance, false, 'E', "Planungshilfe E"},
        {DiagramKind::PlanningAidLuminance, false, 'L', "Planungshilfe L"},
    };
    QList<int> programLanguages{1};
    for (const QString &file : Shipped("KVRLANG.BR?"))
        programLanguages << LanguageOf(file);
    for (const int language : programLanguages) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        Open();
        const QTabBar *tabs = window->Diagrams()->Tabs();
        const auto caption = [tabs](DiagramKind kind) { return tabs->tabText(DiagramTabOf(kind)); };
        const QString roadWord = caption(DiagramKind::RoadIlluminance).section(' ', 0, 0);
        const QString planningWord = caption(DiagramKind::PlanningAidIlluminance).section(' ', 0, 0);
        ASSERT_NE(roadWord, planningWord);
        for (const Expected &e : expected) {
            const QString text = caption(e.kind);
            SCOPED_TRACE(text.toStdString());
            if (e.kind >= DiagramKind::RoadLuminance) {
                EXPECT_EQ(text.section(' ', 0, 0), e.road ? roadWord : planningWord);
            }
            if (!e.quantity.isNull()) {
                EXPECT_EQ(text.back(), e.quantity);
            }
            if (language == 0) {
                EXPECT_EQ(text, QString::fromUtf8(e.german));
            }
        }
        window.reset();
    }
}

// The product editor's pages are captioned in the program language, each with a mnemonic of its own.
TEST_F(WindowTextsTest, EditorPagesComeInTheProgramLanguage)
{
    UseLanguage(0);
    Open();
    ASSERT_TRUE(window->ChangePage(MainWindow::EditPage));
    const auto *pages = window->Editor()->findChild<QTabWidget *>("Pages");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->tabText(0), "&Allgemeine Daten");
    EXPECT_EQ(pages->tabText(4), QString::fromUtf8("Lichtverteilung &geändert"));
    QSet<QChar> mnemonics;
    for (int i = 0; i < pages->count(); ++i) {
        const QString text = pages->tabText(i);
        mnemonics.insert(text.at(text.indexOf('&') + 1).toLower());
    }
    EXPECT_EQ(mnemonics.size(), pages->count());
}

// The list's pop-up menu and the maintenance entries of "extra" are translated with the window.
TEST_F(WindowTextsTest, TheChangeCommandsAndMaintenanceEntriesComeInTheProgramLanguage)
{
    UseLanguage(0);
    Open();
    QMenu *extra = window->menuBar()->findChild<QAction *>("Extra1")->menu();
    const struct {
        QMenu *menu;
        const char *entry;
        const char *text;
    } cases[] = {{window->Batch()->ChangeMenu(), "ChangeLamp1", "Lampe ändern"},
                 {window->Batch()->ChangeMenu(), "ChangeHeight1", "Montagehöhe ändern"},
                 {extra, "ImportCsv1", "'Master'-CSV importieren"},
                 {extra, "LefList1", "LUM-LEF-Liste erzeugen"}};
    for (const auto &c : cases)
        EXPECT_EQ(c.menu->findChild<QAction *>(QLatin1String(c.entry))->text().remove(u'&'), QString::fromUtf8(c.text))
            << c.entry;  // without the mnemonic mark
}

// The messages the windows and commands look up are recorded into an empty message file as
// they are used; every one must be in every shipped message file.
TEST_F(WindowTextsTest, EveryMessageOfTheWindowsIsInEveryShippedMessageFile)
{
    const QString used = dir.filePath("used.BMX");
    OpenMessageTable(used, sink);
    SetDiagramMessageLookup(GetMessage);
    Open();
    window->show();
    {
        CloseBoxes boxes;
        window->FilterEdit()->setText("S");
        window->ApplyFilter();
        window->ResetFilter();
        window->DeleteEntries();
        for (const ProductCopyKind kind : {ProductCopyKind::Copy, ProductCopyKind::Inherit}) {
            window->CopyProducts(kind);
            window->Grid()->selectAll();
            window->CopyProducts(kind);
            window->Grid()->clearSelection();
        }
        const QString broken = dir.filePath("broken.ldt");
        WriteFile(broken, "no photometric file\r\n");
        window->Files = {broken};
        window->AddProductFiles();
        GraphicFilesDialog wmf(setup);
        ASSERT_TRUE(window->ChangePage(MainWindow::DiagramPage));
        for (int tab = 0; tab < window->Diagrams()->Tabs()->count(); ++tab) {
            window->Diagrams()->Tabs()->setCurrentIndex(tab);
            window->Diagrams()->grab();
        }
        ASSERT_TRUE(window->ChangePage(MainWindow::EditPage));
        QTest::keyClicks(window->Editor()->findChild<QLineEdit *>("NameEdit"), "x");
        window->ChangePage(MainWindow::DatabasePage);  // "save changes ?", answered Cancel
    }
    CloseMessageTable(true);

    const LanguageFile messages(used);
    EXPECT_NE(messages.ReadString("qMSG", "FOUNDMSG", ""), "");
    EXPECT_NE(messages.ReadString("INFMSG", "SAVEMSG", ""), "");
    const QStringList shipped = Shipped("KVRLANG.BM?");
    ASSERT_GE(shipped.size(), 2);
    for (const QString &file : shipped) {
        EXPECT_EQ(MissingKeys(messages, file), QStringList()) << file.toStdString();
        // The shipped files hold the same keys.
        for (const QString &other : shipped)
            EXPECT_EQ(MissingKeys(LanguageFile(file), other), QStringList()) << file.toStdString() << " in "
                                                                              << other.toStdString();
    }
}

QStringList Values(const LanguageFile &file)
{
    QStringList values;
    for (int i = 0; i < file.SectionCount(); ++i)
        for (const LanguageEntry &entry : file.Section(i).Entries)
            values << entry.Value;
    return values;
}

// Every window, menu and editor of the program in English and in German: no text of the other
// language, none decoded twice ("Ã¼", "Â°").
TEST_F(WindowTextsTest, EveryWindowSpeaksOnlyTheProgramLanguage)
{
    for (const int language : {1, 0}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        const QString recorded = dir.filePath(QString("shown%1.BRX").arg(language));
        Open();
        ASSERT_NO_FATAL_FAILURE(RecordWindowAndEditor(recorded));
        std::vector<std::unique_ptr<QWidget>> dialogs;
        dialogs.emplace_back(std::make_unique<SetupDialog>(setup, language));
        dialogs.emplace_back(std::make_unique<GraphicFilesDialog>(setup));
        dialogs.emplace_back(std::make_unique<PrintSettingsDialog>(setup));
        dialogs.emplace_back(std::make_unique<ArticleNumberDialog>("A-1"));
        dialogs.emplace_back(std::make_unique<AboutDialog>());
        dialogs.emplace_back(std::make_unique<ConversionDialog>(setup.conversion, setup.files));
        dialogs.emplace_back(std::make_unique<CombinationDialog>(*dm, setup.polar));
        for (const DiagramKind kind : {DiagramKind::Polar, DiagramKind::Isolux, DiagramKind::IntensityTable,
                                        DiagramKind::FloorIlluminance, DiagramKind::PlanningAidIlluminance,
                                        DiagramKind::Cone, DiagramKind::RoadIlluminance})
            dialogs.emplace_back(std::make_unique<DiagramSettingsDialog>(setup, kind));
        for (const auto &dialog : dialogs)
            ASSERT_TRUE(RecordFormTexts(recorded, dialog.get(), sink));
        const QStringList shown = Values(LanguageFile(recorded));
        ASSERT_GT(shown.size(), 300);
        EXPECT_EQ(test::ForeignWords(shown, language), QStringList());
        window.reset();
    }
}

// The diagrams take their texts from `messages` until the lookup is reset.
void LookUpDiagramTextsIn(const LanguageFile &messages)
{
    SetDiagramMessageLookup([&messages](const QString &section, const QString &key, const QString &fallback) {
        const QString text = messages.ReadString(section, key, fallback);
        return text.isEmpty() ? fallback : text;
    });
}

// Every diagram drawn with each shipped message file: no caption of another language, none
// decoded twice.
TEST(DiagramTexts, EveryDiagramSpeaksTheLanguageOfItsMessageFile)
{
    PhotometricRecord record;
    ASSERT_TRUE(record.LoadFromFile(BRISEL_TEST_DATA "/diagrams/direct_indirect_isym4.ldt"));
    ComputeFlux(record);
    record.FindMaximum();
    for (const QString &file : Shipped("KVRLANG.BM?")) {
        const int language = LanguageOf(file);
        SCOPED_TRACE(file.toStdString());
        const LanguageFile messages(file);
        LookUpDiagramTextsIn(messages);
        QStringList texts;
        // The road diagrams and the planning aid by both calculation standards.
        using K = DiagramKind;
        const std::set<K> road = {K::RoadIlluminance, K::RoadLuminance, K::RoadLuminanceObserver2,
                                  K::PlanningAidIlluminance, K::PlanningAidLuminance, K::PlanningAidTable};
        for (const int standard : {kRoadStandardDin5044, kRoadStandardEn13201})
        for (const DiagramKindRow &row : DiagramKindRows()) {
            if (!row.draw || (standard == kRoadStandardEn13201 && !road.count(row.kind)))
                continue;
            SetupData data;
            data.roadCalculation.standard = data.planningAid.standard = standard;
            DiagramSettings settings = DiagramSettingsOf(data);
            Metafile metafile;
            ASSERT_TRUE(RecordDiagram(row.kind, record, settings, metafile, 1));
            RecordingContext played;
            metafile.Play(played, {0, 0, metafile.Frame().cx, metafile.Frame().cy});
            for (const RecordingContext::RecordedCall &r : played.Records())
                if (r.kind == RecordingContext::RecordedCall::Text)
                    texts << r.text;
        }
        SetDiagramMessageLookup({});
        EXPECT_EQ(test::ForeignWords(texts, language), QStringList());
    }
}

// The horizontal extent of each text drawn, by its baseline: the font and alignment in force
// when it was drawn give its width.
std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> TextSpans(const RecordingContext &dc)
{
    std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> rows;
    FontSpec font;
    uint32_t align = gdi::TA_LEFT;
    for (const RecordingContext::RecordedCall &r : dc.Records()) {
        if (r.kind == RecordingContext::RecordedCall::State) {
            if (r.changes & SC_FONT)
                font = r.state.font;
            if (r.changes & SC_TEXTALIGN)
                align = r.state.textAlign;
        }
        if (r.kind != RecordingContext::RecordedCall::Text)
            continue;
        const auto width = int32_t(MeasureTextExtent(font, r.text).width());
        const uint32_t horizontal = align & gdi::TA_CENTER;
        const int32_t left = horizontal == gdi::TA_CENTER ? r.points[0].x - width / 2
                             : horizontal == gdi::TA_RIGHT ? r.points[0].x - width
                                                           : r.points[0].x;
        rows[r.points[0].y].push_back({left, left + width});
    }
    return rows;
}

// In every shipped language the planning-aid table's captions, units and figures stand apart:
// no two texts on one line overlap ("anchura de calzada" ran into "altura de montaje",
// "10.00" into "11.25").
TEST(DiagramTexts, ThePlanningAidTableKeepsItsTextsApartInEveryLanguage)
{
    PhotometricRecord record;
    ASSERT_TRUE(record.LoadFromFile(BRISEL_TEST_DATA "/diagrams/direct_indirect_isym4.ldt"));
    for (const QString &file : Shipped("KVRLANG.BM?")) {
        SCOPED_TRACE(file.toStdString());
        const LanguageFile messages(file);
        LookUpDiagramTextsIn(messages);
        SetupData data;
        data.planningAid.rangeIndex = 0;  // spacings of 5-25 m with two decimals
        DiagramSettings settings = DiagramSettingsOf(data);
        Metafile metafile;
        ASSERT_TRUE(RecordDiagram(DiagramKind::PlanningAidTable, record, settings, metafile, 1));
        RecordingContext played;
        metafile.Play(played, {0, 0, metafile.Frame().cx, metafile.Frame().cy});
        SetDiagramMessageLookup({});
        for (auto [baseline, spans] : TextSpans(played)) {
            std::sort(spans.begin(), spans.end());
            for (size_t i = 1; i < spans.size(); ++i)
                EXPECT_LE(spans[i - 1].second, spans[i].first) << "baseline " << baseline;
        }
    }
}

// In every shipped language the dialogs are wide enough for their captions and texts, the
// grid's columns for their titles and values, and the detail panel's figures stay on one line.
TEST_F(WindowTextsTest, WindowsFitTheirTextsInEveryShippedLanguage)
{
    CatalogueRow longer{{"ID_PROD", 1}, {"PR_QVNO", "LN-1540-840-DALI-EM"}, {"PR_NAME", "Linear 1500 LED opal"},
                        {"PR_LEN", 1500}, {"PR_SYSPOWER", 37}, {"PR_FACT", 0.875}};
    dm->SaveRow(CatalogueTable::Product, longer);
    for (const int language : {1, 0, 2, 3, 4}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        std::vector<std::unique_ptr<QWidget>> dialogs;
        dialogs.emplace_back(std::make_unique<SetupDialog>(setup, language));
        dialogs.emplace_back(std::make_unique<GraphicFilesDialog>(setup));
        dialogs.emplace_back(std::make_unique<PrintSettingsDialog>(setup));
        dialogs.emplace_back(std::make_unique<ArticleNumberDialog>("LN-1540-840-DALI-EM"));
        dialogs.emplace_back(std::make_unique<AboutDialog>());
        for (const DiagramKind kind :
             {DiagramKind::Polar, DiagramKind::Cartesian, DiagramKind::Isolux, DiagramKind::IntensityTable,
              DiagramKind::FloorIlluminance, DiagramKind::PlanningAidIlluminance, DiagramKind::Cone,
              DiagramKind::RoadIlluminance, DiagramKind::Ugr})
            dialogs.emplace_back(std::make_unique<DiagramSettingsDialog>(setup, kind));
        for (const auto &dialog : dialogs) {
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            EXPECT_EQ(CutTexts(dialog.get()), QStringList()) << dialog->metaObject()->className();
        }

        Open();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->MoveToKey(1);
        window->UpdateDetail();
        QTableView *grid = window->Grid();
        QStyleOptionViewItem option;
        option.initFrom(grid->viewport());
        option.widget = grid;
        QStringList narrow;
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            int needed = grid->horizontalHeader()->sectionSizeHint(column);
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                const QModelIndex index = grid->model()->index(row, column);
                needed = std::max(needed, grid->itemDelegateForIndex(index)->sizeHint(option, index).width());
            }
            if (grid->columnWidth(column) < needed)
                narrow << grid->model()->headerData(column, Qt::Horizontal).toString();
        }
        EXPECT_EQ(narrow, QStringList());
        // The panel's labels carry no name: their texts are never translated.
        const QLabel *figures = nullptr;
        for (const QLabel *label : window->Panel()->findChildren<QLabel *>())
            if (label->text() == window->Panel()->FiguresText())
                figures = label;
        ASSERT_TRUE(figures && figures->text().startsWith("LOR : "));
        EXPECT_FALSE(figures->wordWrap());
        EXPECT_GE(figures->width(), figures->sizeHint().width()) << figures->text().toStdString();
        window.reset();
    }
}

}  // namespace
}  // namespace brisel
