// The diagram page of the main window: the diagram area (a TDrwWin as large as the page) and the
// tab set choosing the diagram of the window's record. The intensity diagrams and the intensity
// table are drawn; the tabs of the calculations show an empty area until those exist.
#pragma once

#include "output/drawtypes.h"
#include "output/graphicfiles.h"

#include <QWidget>
#include <optional>

class QTabBar;

namespace brisel {

class TDeviceContext;
class TDrwWin;
class TLUM32;
struct SetupData;

class TDiagramPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int TabCount = 16;
    enum Tab { Polar = 0, CatalogPolar = 1, Isolux = 2, IntensityTable = 3, Illuminance = 4, Cartesian = 5,
               Cone = 6, Utilisation = 7, Soellner = 8, Ugr = 9, Luminance = 10 };

    // The record and the settings outlive the page.
    TDiagramPage(TLUM32 &record, SetupData &setup, QWidget *parent = nullptr);

    QTabBar *Tabs() const { return mTabs; }
    TDrwWin *Area() const { return mArea; }
    int CurrentTab() const;

    // After a new record: the cone tab can be chosen only for a rotationally symmetric
    // distribution or one symmetric to both planes, the glare tabs turn grey without luminance
    // data; the area is repainted.
    void RecordChanged();
    // Whether the "settings" command belongs to the tab.
    static bool HasSettings(int tab);
    // The graphic file of the tab's diagram; none for the luminance diagram and the road tabs.
    static std::optional<TDiagramKind> FileKind(int tab);

signals:
    void TabChanged(int tab);

private:
    void Paint(TDeviceContext &dc, const TRect &page);

    TLUM32 &mRecord;
    SetupData &mSetup;
    TDrwWin *mArea;
    QTabBar *mTabs;
};

}  // namespace brisel
