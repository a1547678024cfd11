#include "sampleform.h"

#include "translation/ui/textslots.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace brisel {

namespace {

template <class Widget>
Widget *Named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace

SampleForm::SampleForm()
{
    setObjectName(QStringLiteral("TSampleForm"));
    setWindowTitle("sample");
    auto *layout = new QVBoxLayout(this);
    Menu = Named(new QMenuBar(this), "Menu");
    layout->setMenuBar(Menu);
    QMenu *file = Menu->addMenu("&File");
    FileMenu = Named(file->menuAction(), "FileMenu");
    OpenItem = Named(file->addAction("&Open"), "OpenItem");
    file->addSeparator()->setObjectName("Sep1");
    QMenu *exports = file->addMenu("&Export");
    ExportMenu = Named(exports->menuAction(), "ExportMenu");
    ExportItem = Named(exports->addAction("third level"), "ExportItem");

    OkBtn = Named(new QPushButton("OK", this), "OkBtn");
    SetPlainToolTip(OkBtn, "close the window");
    SpeedBtn = Named(new QToolButton(this), "SpeedBtn");
    SpeedBtn->setText("S");
    TitleLabel = Named(new QLabel("title", this), "TitleLabel");
    EmptiedLabel = Named(new QLabel("to be emptied", this), "EmptiedLabel");
    KeptLabel = Named(new QLabel("kept", this), "KeptLabel");
    CurveGroup = Named(new QGroupBox("curves as ", this), "CurveGroup");
    auto *curveLayout = new QVBoxLayout(CurveGroup);
    Curves[0] = new QRadioButton("coloured lines", CurveGroup);
    Curves[1] = new QRadioButton("dotted lines", CurveGroup);
    curveLayout->addWidget(Curves[0]);
    curveLayout->addWidget(Curves[1]);
    Tabs = Named(new QTabBar(this), "Tabs");
    Tabs->addTab("one");
    Tabs->addTab("two");
    Combo = Named(new QComboBox(this), "Combo");
    Combo->addItems({"a", "b"});
    auto *grid = Named(new QTableView(this), "Grid");
    GridModel = new QStandardItemModel(0, 2, grid);
    GridModel->setHeaderData(0, Qt::Horizontal, "number");
    GridModel->setHeaderData(0, Qt::Horizontal, "PR_QVNO", FieldNameRole);
    GridModel->setHeaderData(1, Qt::Horizontal, "no field");
    grid->setModel(GridModel);
    Navi = Named(new QToolBar(this), "Navi");
    Navi->addAction("first")->setToolTip("first record");
    Navi->addAction("prior")->setToolTip("prior record");
    Pages = Named(new QTabWidget(this), "Pages");
    Pages->addTab(Named(new QWidget, "PageA"), "first");
    Pages->addTab(Named(new QWidget, "PageB"), "second");

    for (QWidget *widget : std::initializer_list<QWidget *>{OkBtn, SpeedBtn, TitleLabel, EmptiedLabel, KeptLabel,
                                                            CurveGroup, Tabs, Combo, grid, Navi, Pages})
        layout->addWidget(widget);
}

}  // namespace brisel
