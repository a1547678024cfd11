/*
 * A dialog for choosing which diagrams are generated and where they go, working on its own copy of
 * the SetupData it is given. The outline tree is built from kNodes; each node that has a flag
 * stores its kNodes index, and that index leads back to a bool member of DiagramChoice in
 * mData.WMFGEN. A click on such a node flips that bool through Toggle. The folder field changes
 * only through the browse button. WmfSettingsDialog copies the edited data back to the caller only
 * when the dialog is accepted.
 */
#include "app/brwsetform.h"

#include "app/browsefolder.h"
#include "translation/messagetable.h"
#include "translation/ui/dialogbuttons.h"
#include "translation/ui/formtranslation.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brisel {

namespace {

// Set only on nodes with a flag, so the root and the glare group have no valid value here and
// Toggle ignores them.
constexpr int kFlagRole = Qt::UserRole;    // index into kNodes of a node with a flag
// The node's 1-based position in kNodes, shown beside "Diagrams" for the current node;
// Kegeldiagramm, at index 4, shows 5.
constexpr int kNumberRole = Qt::UserRole + 1;

// The outline, in order: depth (0 root, 1 child, 2 grandchild), message key, default text and
// the generation flag (none for the root and the glare group).
struct Node {
    int Depth;
    const char *Key;
    const char *Text;
    // Pointer to the DiagramChoice member this node switches; null gives a node without a check
    // mark.
    bool DiagramChoice::*Flag;
};
// The order matters: a node of depth d is hung under the latest node of depth d-1 before it, so
// every child must follow its parent. The two GRP1 entries share key and text but switch different
// members.
const Node kNodes[] = {
    {0, "GENERAL", "Diagramme", nullptr},
    {1, "GRP1", "Polardiagramm", &DiagramChoice::POLAR},
    {1, "GRP1", "Polardiagramm", &DiagramChoice::POLAR2},
    {1, "GRP2", "Lichtst\u00e4rketabelle", &DiagramChoice::LVTable},
    {1, "GRP2a", "Kegeldiagramm", &DiagramChoice::Kegel},
    {1, "GRP3", "Isoluxdiagramm", &DiagramChoice::ISO1},
    {1, "GRP4", "Bodenbeleuchtungskurve", &DiagramChoice::BBK},
    {1, "GRP7", "Beleuchtungswirkungsgrade", &DiagramChoice::UTIFACT},
    {1, "GRP8", "Blendungsbewertung", nullptr},
    {2, "GRP8a", "S\u00f6llner", &DiagramChoice::SOELLNER},
    {2, "GRP8b", "UGR", &DiagramChoice::UGR},
};

Qt::CheckState CheckOf(bool on)
{
    return on ? Qt::Checked : Qt::Unchecked;
}

}  // namespace

TBrWSetForm::TBrWSetForm(const SetupData &data, QWidget *parent) : QDialog(parent), mData(data)
{
    setWindowTitle(QStringLiteral("Brisel WMF-Generation"));

    mOutline = new QTreeWidget(this);
    mOutline->setObjectName(QStringLiteral("Outline"));
    mOutline->setHeaderHidden(true);
    // parents[d] holds the latest item made at depth d; depths run from 0 to 2, so three slots
    // suffice.
    QTreeWidgetItem *parents[3] = {};
    for (size_t i = 0; i < std::size(kNodes); ++i) {
        const Node &node = kNodes[i];
        // The node's text is looked up by its key in the REPORTMSG section, with the listed
        // default text passed along.
        const QString text = GetMessage(QStringLiteral("REPORTMSG"), QLatin1String(node.Key), QString::fromUtf8(node.Text));
        auto *item = node.Depth == 0 ? new QTreeWidgetItem(mOutline, {text})
                                     : new QTreeWidgetItem(parents[node.Depth - 1], {text});
        parents[node.Depth] = item;
        item->setData(0, kNumberRole, int(i) + 1);
        // The check mark is drawn, but only Toggle changes it: a click anywhere on the node.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        if (node.Flag) {
            // The check mark starts from the current value of the node's member in the copied
            // settings.
            item->setData(0, kFlagRole, int(i));
            item->setCheckState(0, CheckOf(mData.WMFGEN.*node.Flag));
        }
    }
    mOutline->expandAll();
    connect(mOutline, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { Toggle(node); });

    auto *diagrams = new QLabel(QStringLiteral("Diagrams"), this);
    diagrams->setObjectName(QStringLiteral("DiagLabel"));
    mNodeNumber = new QLabel(this);
    mNodeNumber->setObjectName(QStringLiteral("NodeNumber"));
    // Current may become null, for example when the tree is cleared, and then the number is
    // blanked.
    connect(mOutline, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        mNodeNumber->setText(node ? node->data(0, kNumberRole).toString() : QString());
    });
    auto *top = new QHBoxLayout;
    top->addWidget(diagrams);
    top->addWidget(mNodeNumber);
    top->addStretch(1);

    auto *folderRow = new QHBoxLayout;
    auto *folderLabel = new QLabel(QStringLiteral("output directory (root)"), this);
    folderLabel->setObjectName(QStringLiteral("DirLabel"));
    mFolder = new QLineEdit(mData.FILES.OUTDIR, this);
    mFolder->setObjectName(QStringLiteral("DirEdit"));
    // Only the browse button writes here, so the field and mData.FILES.OUTDIR always match.
    mFolder->setReadOnly(true);
    QPushButton *browse = BrowseButton(QStringLiteral("DirBtn"), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = ChooseFolder(mData.FILES.OUTDIR);
        // An empty result means the folder dialog was cancelled; the old folder stays.
        if (chosen.isEmpty())
            return;
        mData.FILES.OUTDIR = chosen;
        mFolder->setText(chosen);
    });
    folderRow->addWidget(mFolder, 1);
    folderRow->addWidget(browse);

    // The JPEG choice comes from the settings; its box is not shown.
    auto *jpeg = new QCheckBox(QStringLiteral("Ausgabe als JPG"), this);
    jpeg->setObjectName(QStringLiteral("JpgCheck"));
    jpeg->setChecked(mData.OUTPUT.GENJPG);
    jpeg->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mOutline, 1);
    layout->addWidget(folderLabel);
    layout->addLayout(folderRow);
    layout->addLayout(OkAbortButtons(this));
    resize(360, 380);

    InstallFormTranslation(this);
}

// Reads the node's kNodes index, flips the matching bool in mData through the member pointer, then
// redraws the node's check mark from the new value.
void TBrWSetForm::Toggle(QTreeWidgetItem *node)
{
    const QVariant flag = node->data(0, kFlagRole);
    if (!flag.isValid())
        return;
    bool &on = mData.WMFGEN.*kNodes[flag.toInt()].Flag;
    on = !on;
    node->setCheckState(0, CheckOf(on));
}

QString TBrWSetForm::ChooseFolder(const QString &start)
{
    return BrowseFolder(this, start);
}

// On any result other than Accepted, data is left exactly as it was passed in.
bool WmfSettingsDialog(SetupData &data, QWidget *parent)
{
    TBrWSetForm dialog(data, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data = dialog.Data();
    return true;
}

}  // namespace brisel
