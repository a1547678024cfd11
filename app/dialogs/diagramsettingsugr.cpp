// The UGR page of the diagram settings dialog: the luminaire spacing of the room tables.
#include "app/common/formwidgets.h"
#include "app/dialogs/diagramsettingsdialog.h"
#include "catalogue/settings/setupdata.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>

namespace brisel {

QWidget *DiagramSettingsDialog::UgrPage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("UgrPage"));
    auto *grid = new QGridLayout(page);
    auto *box = Named(new QGroupBox(QStringLiteral("luminaire spacing"), page), QStringLiteral("UgrSpacingGroup"));
    // In the order of UgrSpacing.
    mUgrSpacing = Choice(box, {QStringLiteral("SHR 0.25"), QStringLiteral("SHR 1 (CIE 190)")},
                         [this](int id) { mSetup.ugr.spacing = UgrSpacing(id); });
    grid->addWidget(box, 0, 0);
    grid->setRowStretch(1, 1);
    return page;
}

void DiagramSettingsDialog::FillUgr()
{
    if (QAbstractButton *button = mUgrSpacing->button(int(mSetup.ugr.spacing)))
        button->setChecked(true);
}

}  // namespace brisel
