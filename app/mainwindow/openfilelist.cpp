/*
 * Keeps photometric files read apart from the catalogue. Open reads each file, through the GLDF
 * loader for GLDF containers and through the record's own reader for all others, and keeps the
 * record with its figures in mFiles while adding a list row, so row i of mList and mFiles[i]
 * describe the same file. The list's current row is the selection: CurrentChanged reports it to
 * the window, and both buttons act on it. LoadRecord hands out an evaluated copy, and Close
 * removes an entry together with its row.
 */
#include "app/mainwindow/openfilelist.h"

#include "app/batch/productfileimport.h"
#include "gldf/gldfphotometry.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/messagesink.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brisel {

// path is absolute, record is kept as the reader left it, and figures are computed from the setup
// at open time.
struct OpenFileList::OpenFile {
    QString path;
    PhotometricRecord record;
    ProductFigures figures;
};

OpenFileList::OpenFileList(QWidget *parent) : QWidget(parent)
{
    auto *caption = new QLabel(QStringLiteral("open files"), this);
    caption->setObjectName(QStringLiteral("OpenFilesLabel"));
    mList = new QListWidget(this);
    mList->setObjectName(QStringLiteral("OpenFiles"));
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mAdd = new QPushButton(QStringLiteral("add to catalogue"), this);
    mAdd->setObjectName(QStringLiteral("AddToCatalogueBtn"));
    mClose = new QPushButton(QStringLiteral("close file"), this);
    mClose->setObjectName(QStringLiteral("CloseFileBtn"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(mList, 1);
    layout->addWidget(mAdd);
    layout->addWidget(mClose);

    // The buttons follow the current row before the window hears of the change.
    connect(mList, &QListWidget::currentRowChanged, this, [this](int row) {
        UpdateButtons();
        emit CurrentChanged(row);
    });
    connect(mAdd, &QPushButton::clicked, this, [this] {
        if (Current() >= 0)
            emit AddToCatalogue(Current());
    });
    // With no current row, Close gets -1 and does nothing.
    connect(mClose, &QPushButton::clicked, this, [this] { Close(Current()); });
    UpdateButtons();
    // Starts hidden; Open shows the list once it holds a file.
    hide();
}

OpenFileList::~OpenFileList() = default;

QStringList OpenFileList::Open(const QStringList &files, const SetupData &setup)
{
    QStringList failures;
    int last = -1;
    for (const QString &file : files) {
        auto open = std::make_unique<OpenFile>();
        open->path = QFileInfo(file).absoluteFilePath();
        // Each file's reader messages are collected apart. The sink is detached after reading, so
        // the kept record holds no pointer to this local object.
        CollectingMessageSink readerMessages;
        open->record.SetMessageSink(&readerMessages);
        const std::string nativePath = QFile::encodeName(open->path).toStdString();
        bool read = false;
        if (QFileInfo(file).suffix().compare(QLatin1String(kGldfExtension), Qt::CaseInsensitive) == 0) {
            std::string error;
            read = LoadGldfPhotometry(nativePath, open->record, error);
            if (!read)
                readerMessages.Error(error);
        } else {
            read = open->record.LoadFromFile(nativePath);
        }
        // A file that reads without error but gives an invalid record also counts as a failure.
        read = read && open->record.Valid;
        open->record.SetMessageSink(nullptr);
        if (!read) {
            failures << UnreadableFileLine(file, readerMessages);
            continue;
        }
        open->figures = FileFigures(setup, open->record);
        // A file opened again is read anew in its place.
        const auto same = std::find_if(mFiles.begin(), mFiles.end(),
                                       [&open](const auto &other) { return other->path == open->path; });
        if (same != mFiles.end()) {
            *same = std::move(open);
            last = int(same - mFiles.begin());
            continue;
        }
        auto *item = new QListWidgetItem(QFileInfo(file).fileName(), mList);
        item->setToolTip(open->path);
        mFiles.push_back(std::move(open));
        last = Count() - 1;
    }
    setVisible(Count() > 0);
    // When the last file read is already current, setCurrentRow would not change the row, so the
    // signal is sent directly to show the new reading.
    if (last >= 0 && last == Current())
        emit CurrentChanged(last);  // read anew
    else if (last >= 0)
        mList->setCurrentRow(last);
    return failures;
}

int OpenFileList::Current() const
{
    return mList->currentRow();
}

void OpenFileList::SetCurrent(int index)
{
    mList->setCurrentRow(index);
}

QString OpenFileList::File(int index) const
{
    return mFiles.at(size_t(index))->path;
}

const ProductFigures &OpenFileList::Figures(int index) const
{
    return mFiles.at(size_t(index))->figures;
}

void OpenFileList::LoadRecord(int index, PhotometricRecord &record, bool quadratic) const
{
    // The stored record stays unevaluated; each call copies it and evaluates the copy.
    record = mFiles.at(size_t(index))->record;
    record.SetQuadratic(quadratic);
    ComputeFlux(record);
    record.FindMaximum();
}

void OpenFileList::Close(int index)
{
    if (index < 0 || index >= Count())
        return;
    // The current row is cleared before removal, so CurrentChanged(-1) goes out while the entry
    // still exists, and the catalogue product is shown again.
    mList->setCurrentRow(-1);
    mFiles.erase(mFiles.begin() + index);
    delete mList->takeItem(index);
    setVisible(Count() > 0);
    UpdateButtons();
}

void OpenFileList::UpdateButtons()
{
    mAdd->setEnabled(Current() >= 0);
    mClose->setEnabled(Current() >= 0);
}

}  // namespace brisel
