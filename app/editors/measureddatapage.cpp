#include "app/editors/measureddatapage.h"

#include "photometry/record/photometricrecord.h"
#include "translation/windows1252.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace brisel {

namespace {

constexpr int kShownLamps = 5;

QString Number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString Text(std::string_view bytes)
{
    return DecodeWindows1252(bytes).trimmed();
}

QWidget *NewSubPage(const char *name, QTabWidget *tabs, const char *caption)
{
    auto *page = new QWidget(tabs);
    page->setObjectName(QLatin1String(name));
    tabs->addTab(page, QString::fromUtf8(caption));
    return page;
}

}  // namespace

const QStringList &MeasuredDataPage::SymmetryNames()
{
    static const QStringList names{QStringLiteral("asymmetric"), QStringLiteral("rotation symmetry"),
                                   QStringLiteral("symmetry plane is  C0 / C180"),
                                   QStringLiteral("symmetry plane is  C90 / C270"),
                                   QStringLiteral("symmetry planes are  C0 / C90")};
    return names;
}

MeasuredDataPage::MeasuredDataPage(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("MeasuredTabs"));
    auto *grid = new QFormLayout(NewSubPage("CoordSheet", this, "coordinate system"));
    AddField(grid, "MeasCStart", "C-Start-angle /°", [](const PhotometricRecord &r) { return Number(r.FirstC, 1); });
    AddField(grid, "MeasCStep", "C-Step-Angle/ °", [](const PhotometricRecord &r) { return Number(r.Dc, 1); });
    AddField(grid, "MeasCEnd", "C-End-Angle / °", [](const PhotometricRecord &r) { return Number(r.LastC, 1); });
    AddField(grid, "MeasGStart", "gamma-Start-Angle / °", [](const PhotometricRecord &r) { return Number(r.FirstGamma, 1); });
    AddField(grid, "MeasGStep", "gamma-Step-Angle / °", [](const PhotometricRecord &r) { return Number(r.Dg, 1); });
    AddField(grid, "MeasGEnd", "gamma-End-Angle / °", [](const PhotometricRecord &r) { return Number(r.LastGamma, 1); });
    AddField(grid, "MeasSymmetry", "Symmetry", [this](const PhotometricRecord &r) { return mSymmetryNames.value(r.Isym); });

    QWidget *lampsPage = NewSubPage("LampsSheet", this, "meas. lamps");
    auto *lamps = new QFormLayout(lampsPage);
    AddField(lamps, "MeasLampCount", "number of lamps", [](const PhotometricRecord &r) { return QString::number(r.LampCount); });
    mLamps = new QTableWidget(kShownLamps, 5, lampsPage);
    mLamps->setObjectName(QStringLiteral("MeasLampGrid"));
    mLamps->setHorizontalHeaderLabels({QStringLiteral("lamp"), QStringLiteral("flux / lm"),
                                       QStringLiteral("lamp no"), QStringLiteral("ballast no"),
                                       QStringLiteral("power")});
    mLamps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mLamps->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    lamps->addRow(mLamps);
    // The sum of the five stored fluxes, as the measurement part keeps them.
    AddField(lamps, "MeasTotalFlux", "total flux / lm", [](const PhotometricRecord &r) {
        double total = 0;
        for (const float flux : r.MeasLampFlux)
            total += flux;
        return Number(total, 0);
    });

    // The minimum and maximum voltage are the two peak values of the measurement, in the
    // order the measurement file gives them.
    auto *electrical = new QFormLayout(NewSubPage("ElectrSheet", this, "electr. characteristics"));
    AddField(electrical, "MeasVoltage", "voltage mean / V", [](const PhotometricRecord &r) { return Number(r.MeanVoltage, 1); });
    AddField(electrical, "MeasVoltageMin", "voltage min. / V", [](const PhotometricRecord &r) { return Number(r.PeakValue1, 1); });
    AddField(electrical, "MeasVoltageMax", "voltage max. / V", [](const PhotometricRecord &r) { return Number(r.PeakValue2, 1); });
    AddField(electrical, "MeasCurrent", "current / A", [](const PhotometricRecord &r) { return Number(r.MeanCurrent, 2); });
    AddField(electrical, "MeasPower", "power / W", [](const PhotometricRecord &r) { return Number(r.InputPower, 1); });
}

void MeasuredDataPage::AddField(QFormLayout *form, const char *name, const char *label, Value value)
{
    auto *edit = new QLineEdit(form->parentWidget());
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    auto *text = new QLabel(QString::fromUtf8(label), form->parentWidget());
    text->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
    text->setBuddy(edit);
    form->addRow(text, edit);
    mFields.push_back({edit, std::move(value)});
}

void MeasuredDataPage::Show(const PhotometricRecord &r, const QStringList &symmetryNames)
{
    mSymmetryNames = symmetryNames;
    for (const Field &field : mFields)
        field.edit->setText(r.Valid ? field.value(r) : QString());
    mLamps->clearContents();
    if (!r.Valid)
        return;
    for (int i = 0; i < std::min<int>(r.LampCount, kShownLamps); ++i) {
        const QString cells[5] = {Text(r.MeasLampName[i].View()), Number(r.MeasLampFlux[i], 0),
                                  Text(r.MeasLampNo[i].View()), Text(r.MeasBallastNo[i].View()),
                                  Text(r.MeasLampPower[i].View())};
        for (int column = 0; column < 5; ++column)
            mLamps->setItem(i, column, new QTableWidgetItem(cells[column]));
    }
}

}  // namespace brisel
