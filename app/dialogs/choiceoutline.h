// The check outline of the diagram choice dialogs (data sheet printout, graphic files): a tree of
// nodes translated through section REPORTMSG, each node with a flag of a DiagramChoice showing it
// as a check mark. A click anywhere on such a node toggles its flag; a label shows the number of
// the current node.
#pragma once

#include "catalogue/settings/setupdata.h"

#include <span>

class QBoxLayout;
class QString;
class QTreeWidget;
class QWidget;

namespace brisel {

struct ChoiceNode {
    int Depth;         // 0 root, 1 child, 2 grandchild
    const char *Key;   // REPORTMSG key
    const char *Text;  // default text
    bool DiagramChoice::*Flag;  // null: a node without a check
};

// The label ("DiagLabel") with the number of the current node ("NodeNumber") and below it the
// outline ("Outline") over choice, which must outlive it; both added to layout.
QTreeWidget *AddChoiceOutline(QBoxLayout *layout, const QString &label, std::span<const ChoiceNode> nodes,
                              DiagramChoice &choice, QWidget *parent);

}  // namespace brisel
