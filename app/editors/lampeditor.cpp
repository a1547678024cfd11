#include "app/editors/lampeditor.h"

#include "app/common/formplacement.h"

#include "app/common/commandguard.h"
#include "app/editors/lightsourcefields.h"
#include "translation/ui/formtranslation.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace brisel {

namespace {

const QString kLampColumns[] = {QStringLiteral("LAMP_NAME"), QStringLiteral("LAMP_TC"), QStringLiteral("LAMP_WATT"),
                                QStringLiteral("LAMP_ILCOS"), QStringLiteral("LAMP_FLUX")};

// The lamp's own fields, then its light-source data (with the life time) in a second column.
std::vector<ReferenceTableEditor::EntryField> EntryFields()
{
    std::vector<ReferenceTableEditor::EntryField> fields = {
        {"NameEdit", "lamp type", QStringLiteral("LAMP_NAME"), 50},
        {"IlcosEdit", "ILCOS code", QStringLiteral("LAMP_ILCOS"), 50},
        {"TcEdit", "color temperature", QStringLiteral("LAMP_TC"), 16},
        {"FwEdit", "color rendering", QStringLiteral("LAMP_FW"), 6},
        {"FluxEdit", "flux / lm", QStringLiteral("LAMP_FLUX"), 9, true},
        {"WattEdit", "wattage / W", QStringLiteral("LAMP_WATT"), 9, true},
        {"ZveiEdit", "ZVEI code", QStringLiteral("LAMP_ZVEI"), 50},
        {"ManuEdit", "manufacturer", QStringLiteral("LAMP_MANU"), 50}};
    for (const LightSourceField &field : LightSourceFields())
        fields.push_back({field.name, field.label, QStringLiteral("LAMP_") + QLatin1String(field.column), field.maxLength,
                          false, field.rule, true});
    return fields;
}

}  // namespace

LampEditor::LampEditor(Catalogue &dm, QWidget *parent)
    : ReferenceTableEditor(dm, ReferenceKind::Lamp, "TLampEditForm", "select / edit lamp type",
                     {{"lamp type", kLampColumns[0]},
                      {"color ", kLampColumns[1]},
                      {"wattage / W", kLampColumns[2]},
                      {"ILCOS - code", kLampColumns[3]},
                      {"flux / lm", kLampColumns[4]}},
                     EntryFields(),
                     {First, Prior, Next, Last, Insert, Delete}, parent)
{
    auto *label = new QLabel(QStringLiteral("lamp group as defined by Tessan"), this);
    label->setObjectName(QStringLiteral("LGrpLabel"));
    mGroup = new QComboBox(this);
    // Its items are catalogue rows, not texts to translate: no object name.
    mGroup->addItem(QString(), 0);
    RunGuarded([this] {
        for (const KeyedText &group : LampGroupChoices(mDm))
            mGroup->addItem(group.text, group.key);
    });
    mGroup->setEnabled(false);
    auto *change = new QPushButton(QStringLiteral("change"), this);
    change->setObjectName(QStringLiteral("ChangeGrpBtn"));
    change->setAutoDefault(false);
    connect(change, &QPushButton::clicked, mGroup, [this] { mGroup->setEnabled(true); });
    connect(mGroup, &QComboBox::activated, this, [this](int index) {
        SetPending(QStringLiteral("ID_LGRP"), mGroup->itemData(index));
        RunGuarded([this] { SavePending(); });
        mGroup->setEnabled(false);
    });
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(mGroup, 1);
    row->addWidget(change);
    mBody->addLayout(row);

    mSortColumn = kLampColumns[0];
    List()->horizontalHeader()->setSortIndicatorShown(true);
    connect(List()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { SortBy(kLampColumns[section]); });
    // The list shows ten rows at least; the window keeps its place and the list its columns.
    List()->setMinimumHeight(List()->horizontalHeader()->sizeHint().height()
                             + 10 * List()->verticalHeader()->defaultSectionSize() + 2 * List()->frameWidth());
    InstallFormTranslation(this);
    if (const FormPlacement *placement = ProgramPlacement())
        placement->Restore(this, List()->horizontalHeader(), nullptr);
}

QList<CatalogueRow> LampEditor::ReadRows()
{
    const auto sorted = LampRowsSorted(mDm, mSortColumn, mDescending);
    for (int c = 0; c < 5; ++c)
        if (kLampColumns[c] == mSortColumn)
            List()->horizontalHeader()->setSortIndicator(c, mDescending ? Qt::AscendingOrder : Qt::DescendingOrder);
    return sorted;
}

QString LampEditor::UsedText(const QString &user) const
{
    return QStringLiteral("Lamp is used atleast by article ") + user + QStringLiteral("!\r\ncannot delete !");
}

QString LampEditor::DeleteQuestion() const
{
    return QStringLiteral("Delete lamp ?");
}

void LampEditor::CurrentChanged()
{
    const CatalogueRow *row = Current();
    const QSignalBlocker block(mGroup);
    mGroup->setCurrentIndex(std::max(0, mGroup->findData(row ? row->value(QStringLiteral("ID_LGRP")).toInt() : 0)));
    mGroup->setEnabled(false);
}

void LampEditor::done(int result)
{
    RunGuarded([this] { SavePending(); });
    if (const FormPlacement *placement = ProgramPlacement())
        placement->Store(this, List()->horizontalHeader(), nullptr);
    ReferenceTableEditor::done(result);
}

int SelectLamp(Catalogue &dm, int key, QWidget *parent)
{
    LampEditor form(dm, parent);
    return RunTableEditor(form, key);
}

}  // namespace brisel
