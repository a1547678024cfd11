// The value dialogs of the change commands: what "OK" hands back, what "abort" keeps.
#include "app/guitest.h"

#include "app/valuedialogs/dimensionsdialog.h"
#include "app/valuedialogs/fluxfactordialog.h"
#include "app/valuedialogs/lorfactordialog.h"
#include "app/valuedialogs/luminairetypedialog.h"
#include "app/valuedialogs/mountingheightdialog.h"
#include "app/valuedialogs/productnamedialog.h"
#include "app/valuedialogs/publicstatedialog.h"
#include "photometry/common/messagesink.h"
#include "translation/languagefile.h"
#include "translation/ui/dialogtool.h"

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace brisel {
namespace {

// Runs act on the next dialog, then presses its button.
void OnDialog(std::function<void(QDialog *)> act, const char *button = "OKBtn")
{
    WhenModal<QDialog>([=](QDialog *dialog) {
        act(dialog);
        dialog->findChild<QPushButton *>(QLatin1String(button))->click();
    });
}

TEST(ValueDialogs, NumbersAreLimitedAndAbortKeepsTheValue)
{
    LanguageFolder languages;
    struct Case {
        bool (*edit)(double &, QWidget *);
        double typed, expected;
    };
    for (const Case &c : {Case{EditMountingHeight, 2500.4, 2500}, Case{EditMountingHeight, 0, 1},
                          Case{EditFluxFactor, 1.2346, 1.235}, Case{EditFluxFactor, 9, 5}}) {
        double value = 3;
        OnDialog([&](QDialog *d) { d->findChild<QDoubleSpinBox *>(QStringLiteral("ValueEdit"))->setValue(c.typed); });
        EXPECT_TRUE(c.edit(value, nullptr));
        EXPECT_DOUBLE_EQ(value, c.expected);
        OnDialog([&](QDialog *d) { d->findChild<QDoubleSpinBox *>(QStringLiteral("ValueEdit"))->setValue(c.typed); },
                 "AbortBtn");
        EXPECT_FALSE(c.edit(value, nullptr));
        EXPECT_DOUBLE_EQ(value, c.expected);
    }
}

TEST(ValueDialogs, ProductNameCountsItsCharacters)
{
    LanguageFolder languages;
    QString name;
    QString shown;
    OnDialog([&](QDialog *d) {
        shown = static_cast<ProductNameDialog *>(d)->LengthText();
        d->findChild<QLineEdit *>(QStringLiteral("NameEdit"))->setText(QString(120, u'x'));
    });
    ASSERT_TRUE(EditProductName(name, nullptr));
    EXPECT_EQ(shown, QStringLiteral("0 chars"));
    EXPECT_EQ(name, QString(100, u'x'));
    OnDialog(
        [&](QDialog *d) {
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("NameEdit"));
            edit->setText(QStringLiteral("Downlight"));
            shown = static_cast<ProductNameDialog *>(d)->LengthText();
        },
        "AbortBtn");
    EXPECT_FALSE(EditProductName(name, nullptr));
    EXPECT_EQ(shown, QStringLiteral("9 chars"));
    EXPECT_EQ(name, QString(100, u'x'));
}

TEST(ValueDialogs, RadioGroupsReturnTheItemIndex)
{
    LanguageFolder languages;
    int state = 0;
    OnDialog([](QDialog *d) { d->findChild<QRadioButton *>(QStringLiteral("Item1"))->setChecked(true); });
    ASSERT_TRUE(EditPublicState(state, nullptr));
    EXPECT_EQ(state, 1);
    int type = 1;
    bool shownChecked = false;
    OnDialog([&](QDialog *d) {
        shownChecked = d->findChild<QRadioButton *>(QStringLiteral("Item1"))->isChecked();
        d->findChild<QRadioButton *>(QStringLiteral("Item2"))->setChecked(true);
    });
    ASSERT_TRUE(EditLuminaireType(type, nullptr));
    EXPECT_TRUE(shownChecked);
    EXPECT_EQ(type, 2);
}

TEST(ValueDialogs, DimensionsTickWhatTheUserChanged)
{
    LanguageFolder languages;
    DimensionChange values;
    values.length = 1200;
    values.heightC180 = 40;
    OnDialog([](QDialog *) {});
    ASSERT_TRUE(EditDimensions(values, nullptr));
    EXPECT_EQ(values.length, 1200);
    EXPECT_EQ(values.heightC180, 40);
    EXPECT_FALSE(values.changeLength || values.changeWidth || values.changeHeight || values.changeLuminousLength
                 || values.changeLuminousWidth || values.changeLuminousHeights || values.keepLuminaire
                 || values.keepLuminous);

    OnDialog([](QDialog *d) {
        d->findChild<QSpinBox *>(QStringLiteral("WidEdit"))->setValue(300);
        d->findChild<QSpinBox *>(QStringLiteral("LH180Edit"))->setValue(70000);  // above the limit
        d->findChild<QCheckBox *>(QStringLiteral("KeepArea"))->setChecked(true);
    });
    ASSERT_TRUE(EditDimensions(values, nullptr));
    EXPECT_EQ(values.width, 300);
    EXPECT_EQ(values.heightC180, 60000);
    EXPECT_TRUE(values.changeWidth);
    EXPECT_TRUE(values.changeLuminousHeights);
    EXPECT_TRUE(values.keepLuminous);
    EXPECT_FALSE(values.changeLength || values.changeHeight || values.changeLuminousLength || values.changeLuminousWidth
                 || values.keepLuminaire);
}

// The light-output-ratio dialog's texts stand in [TLOREdForm]; earlier files hold them in
// [TFactEd2Form]. Both are read, [TLOREdForm] winning; recording writes [TLOREdForm] only.
TEST(ValueDialogs, TheLorDialogReadsBothSectionsAndRecordsItsOwn)
{
    LanguageFolder languages;
    const QString file = languages.Path("KVRLANG.BRE");
    const struct {
        const char *texts;
        const char *caption, *factor;
    } cases[] = {
        {"[TFactEd2Form]\r\nCAPTION=old caption\r\nFactorLabel=old factor\r\n", "old caption", "old factor"},
        {"[TFactEd2Form]\r\nCAPTION=old caption\r\nFactorLabel=old factor\r\n"
         "[TLOREdForm]\r\nCAPTION=new caption\r\n",
         "new caption", "old factor"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texts);
        WriteFile(file, c.texts);
        LorFactorDialog dialog(70);
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        EXPECT_EQ(dialog.findChild<QLabel *>("FactorLabel")->text(), c.factor);
    }
    const QString recorded = languages.Path("recorded.BRE");
    CollectingMessageSink sink;
    QFile::remove(file);
    LorFactorDialog dialog(70);
    ASSERT_TRUE(RecordFormTexts(recorded, &dialog, sink));
    const LanguageFile texts(recorded);
    ASSERT_EQ(texts.SectionCount(), 1);
    EXPECT_EQ(texts.Section(0).Name, "TLOREdForm");
    EXPECT_EQ(texts.ReadString("TLOREdForm", "CAPTION", ""), "change light output ratio");
}

}  // namespace
}  // namespace brisel
