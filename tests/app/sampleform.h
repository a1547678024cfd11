// A window with one control of every kind that translation knows, and a menu bar with three
// levels.
#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabBar;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace brisel {

class SampleForm : public QDialog {
    Q_OBJECT
public:
    SampleForm();

    QPushButton *OkBtn;
    QToolButton *SpeedBtn;
    QLabel *TitleLabel;
    QLabel *EmptiedLabel;
    QLabel *KeptLabel;
    QGroupBox *CurveGroup;
    QRadioButton *Curves[2];
    QTabBar *Tabs;
    QComboBox *Combo;
    QStandardItemModel *GridModel;
    QToolBar *Navi;
    QTabWidget *Pages;
    QMenuBar *Menu;
    QAction *FileMenu;
    QAction *OpenItem;
    QAction *ExportMenu;
    QAction *ExportItem;
};

}  // namespace brisel
