// The diagram page of the main window: the diagram area (a TDrwWin as large as the page) and the
// tab set choosing the diagram of the window's record. The tabs are the kinds of the table of
// diagram kinds that have a caption; a kind without a routine yet shows an empty area.
#pragma once

#include "output/drawtypes.h"
#include "output/diagramkinds.h"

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
    // The record and the settings outlive the page.
    TDiagramPage(TLUM32 &record, SetupData &setup, QWidget *parent = nullptr);

    QTabBar *Tabs() const { return mTabs; }
    TDrwWin *Area() const { return mArea; }
    int CurrentTab() const;

    // After a new record: each tab enabled, grey or disabled by its kind's rule (a disabled
    // current tab gives way to the first); the area is repainted.
    void RecordChanged();
    // Whether the "settings" command belongs to the tab.
    static bool HasSettings(int tab);
    // The graphic file of the tab's diagram; none for a kind without one.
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
