// The photometric files opened beside the catalogue (named on the command line, chosen by "open
// photometric file…" or dropped on the window): each file's record as its reader left it and
// its figures, in a short list with "add to catalogue" and "close file". Nothing here touches
// the catalogue; the list is hidden while it is empty.
#pragma once

#include "catalogue/products/productfigures.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class QListWidget;
class QPushButton;

namespace brisel {

class PhotometricRecord;
struct SetupData;

class OpenFileList : public QWidget {
    Q_OBJECT
public:
    explicit OpenFileList(QWidget *parent = nullptr);
    ~OpenFileList() override;

    // Reads each file; those read join the list (a file open already is read anew in its place)
    // and the last of them becomes current. Returns one line per file that cannot be read, naming
    // it with the reader's messages.
    QStringList Open(const QStringList &files, const SetupData &setup);
    // The current file, -1 while the catalogue's product is shown.
    int Current() const;
    void SetCurrent(int index);
    int Count() const { return int(mFiles.size()); }
    QString File(int index) const;
    const ProductFigures &Figures(int index) const;
    // The file's distribution into the record, evaluated as a catalogue product's is.
    void LoadRecord(int index, PhotometricRecord &record, bool quadratic) const;
    void Close(int index);

    QListWidget *List() const { return mList; }
    QPushButton *AddButton() const { return mAdd; }
    QPushButton *CloseButton() const { return mClose; }

signals:
    // A file became current (its index), or none did (-1).
    void CurrentChanged(int index);
    void AddToCatalogue(int index);

private:
    struct OpenFile;
    void UpdateButtons();

    std::vector<std::unique_ptr<OpenFile>> mFiles;
    QListWidget *mList;
    QPushButton *mAdd;
    QPushButton *mClose;
};

}  // namespace brisel
