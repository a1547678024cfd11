// The "figures" filter field of the main window: an expression over the products' figures
// (catalogue/figures/figurefilter.h), with the figure names offered for the word being typed.
#pragma once

#include <QLineEdit>

class QCompleter;

namespace brisel {

class FigureFilterEdit : public QLineEdit {
public:
    explicit FigureFilterEdit(QWidget *parent = nullptr);

private:
    // The word before the cursor: its start and its text.
    std::pair<int, QString> WordBeforeCursor() const;
    void OfferNames();
    void InsertName(const QString &name);

    QCompleter *mCompleter;
    int mWordStart = 0;   // the word the names were offered for
    int mWordLength = 0;
};

}  // namespace brisel
