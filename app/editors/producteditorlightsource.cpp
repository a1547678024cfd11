// The product editor's light-source page: the product's own light-source data (empty fields take
// the lamp's, which they show greyed), whether it is directional and whether it is mains-operated.
#include "app/editors/lightsourcefields.h"
#include "app/editors/producteditor.h"
#include "catalogue/products/lightsourcedata.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace brisel {

QWidget *ProductEditor::BuildLightSourcePage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    auto *note = new QLabel(QStringLiteral("empty fields take the values of the lamp type"), page);
    note->setObjectName(QStringLiteral("LightNoteLabel"));
    form->addRow(note);
    for (const LightSourceField &field : LightSourceFields()) {
        auto *edit = new OptionalValueEdit(field.rule, page);
        edit->setObjectName(QLatin1String(field.name));
        edit->setMaxLength(field.maxLength);
        AddRow(form, field.name, field.label, edit);
        mBindings.push_back({QStringLiteral("PR_") + QLatin1String(field.column), edit});
        connect(edit, &OptionalValueEdit::ValueEdited, this, [this] { SetModified(true); });
    }
    // NULL, 1 and 0: directional from the distribution unless the product says otherwise;
    // mains-operated unless it says it is not.
    QComboBox *directional = AddChoice(form, "DirlCombo", "directional light source", "PR_DIRL",
                                       {QStringLiteral("from the distribution"), QStringLiteral("yes"), QStringLiteral("no")});
    QComboBox *mains = AddChoice(form, "MainsCombo", "mains-operated light source", "PR_MAINS",
                                 {QStringLiteral("yes"), QStringLiteral("no")});
    // Another lamp type: the placeholders show its values.
    for (const Binding &binding : mBindings)
        if (binding.column == QLatin1String("ID_LAMP"))
            connect(static_cast<QComboBox *>(binding.widget), &QComboBox::activated, this,
                    [this, box = static_cast<QComboBox *>(binding.widget)] { ShowLampLightSource(box->currentData()); });
    for (const auto &[box, stored] : {std::pair{directional, QList<int>{kEmptyChoice, 1, 0}},
                                      std::pair{mains, QList<int>{kEmptyChoice, 0}}})
        for (int i = 0; i < stored.size(); ++i)
            box->setItemData(i, stored[i]);
    return page;
}

void ProductEditor::ShowLampLightSource(const QVariant &lampKey)
{
    const CatalogueRow lamp = LampRow(mDm, lampKey);
    for (const LightSourceField &field : LightSourceFields())
        findChild<OptionalValueEdit *>(QLatin1String(field.name))
            ->setPlaceholderText(lamp.value(QStringLiteral("LAMP_") + QLatin1String(field.column)).toString());
}

}  // namespace brisel
