#include "app/mainwindow/productlistmodel.h"

#include "catalogue/figures/figurenames.h"
#include "catalogue/products/languagecolumn.h"
#include "translation/ui/textslots.h"

#include <QBrush>
#include <QColor>
#include <QLocale>

namespace brisel {

namespace {

struct GridColumn {
    const char *caption;
    const char *field;
};

constexpr GridColumn kColumns[] = {
    {"article number", "PR_QVNO"},   {"product name", "PR_NAME"},   {"manufacturer", "MANU_NAME"},
    {"filename", "LVK_FILE"},        {"Format", "FMT_NAME"},        {"group", "GRP_NAME07"},
    {"lamps", "BEST"},               {"last change", "PR_LASTCHANGE"}, {"Length / Diam.", "PR_LEN"},
    {"width", "PR_WID"},             {"height", "PR_HGT"},          {"lum. length", "PR_LLEN"},
    {"lum. width", "PR_LWID"},       {"lum height", "PR_LH0"},      {"Ballast", "VG_NAME07"},
    {"picture", "IMG_NAME"},         {"sketch", "SKT_NAME"},        {"inherits from", "PR_INHART"},
    {"public", "PR_PUBLIC"},         {"flux corr factor", "PR_FACT"}, {"system power", "PR_SYSPOWER"},
    {"mounting height", "PR_MH"},    {"exported", "PR_EXP"},
};

// A number with at most `decimals` decimals and no trailing zeros ("#0.###").
QString Trimmed(double value, int decimals)
{
    const QLocale locale;
    QString text = locale.toString(value, 'f', decimals);
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

bool IsFlag(const QString &field)
{
    return field == QLatin1String("PR_PUBLIC") || field == QLatin1String("PR_EXP");
}

bool IsNumber(const QString &field)
{
    if (field == QLatin1String("PR_LASTCHANGE"))
        return false;
    return field.startsWith(QLatin1String("PR_L")) || field == QLatin1String("PR_WID")
           || field == QLatin1String("PR_HGT") || field == QLatin1String("PR_FACT")
           || field == QLatin1String("PR_SYSPOWER") || field == QLatin1String("PR_MH");
}

}  // namespace

ProductListModel::ProductListModel(Catalogue &dm, QObject *parent) : QAbstractTableModel(parent), mList(dm)
{
    for (const GridColumn &column : kColumns) {
        mFields << QLatin1String(column.field);
        mCaptions << QString::fromUtf8(column.caption);
    }
}

void ProductListModel::SetLanguage(int language)
{
    for (QString &field : mFields)
        if (field.startsWith(QLatin1String("GRP_NAME")) || field.startsWith(QLatin1String("VG_NAME")))
            field = LanguageColumn(field.chopped(2), language);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ProductListModel::SetMarkIncomplete(bool on)
{
    mMarkIncomplete = on;
}

void ProductListModel::Open(const ProductListOptions &listOptions)
{
    // Read before the views are told: a read that fails leaves them on the list as it was.
    QVector<int> keys = mList.ReadKeys(listOptions);
    beginResetModel();
    mList.Assign(listOptions, std::move(keys));
    endResetModel();
}

QVariant ProductListModel::Value(int row, const QString &column) const
{
    return mList.Value(row, column);
}

int ProductListModel::ColumnOfField(const QString &field) const
{
    return int(mFields.indexOf(field));
}

bool ProductListModel::IsComplete(int row) const
{
    for (const char *text : {"PR_QVNO", "PR_NAME"})
        if (Value(row, QLatin1String(text)).toString().isEmpty())
            return false;
    for (const char *key : {"ID_LAMP", "PR_LAMPNO", "PR_LEN", "PR_LLEN", "PR_HGT", "ID_GRP", "ID_IMG", "ID_SKT"})
        if (Value(row, QLatin1String(key)).toInt() == 0)
            return false;
    return true;
}

int ProductListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mList.RowCount();
}

int ProductListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(mFields.size()) + FigureColumnCount();
}

int ProductListModel::FigureColumnCount() const
{
    return mShowFigures ? int(Options().figures.figures.size()) : 0;
}

void ProductListModel::ShowFigureColumns(bool on)
{
    beginResetModel();
    mShowFigures = on;
    endResetModel();
}

const FigureName *ProductListModel::FigureOf(int column) const
{
    const int figure = column - int(mFields.size());
    return figure >= 0 && figure < FigureColumnCount() ? Options().figures.figures[size_t(figure)] : nullptr;
}

QString ProductListModel::FigureText(int row, int column) const
{
    const QVariant value = mList.Value(row, int(ProductListColumns().size()) + column - int(mFields.size()));
    if (value.isNull())
        return {};
    return FigureOf(column)->kind == FigureKind::Number ? Trimmed(value.toDouble(), 1) : value.toString();
}

QString ProductListModel::DisplayText(int row, int column) const
{
    const QString &field = mFields[column];
    const QVariant value = Value(row, field);
    if (value.isNull())
        return {};
    if (field == QLatin1String("PR_LASTCHANGE"))
        return value.toString().left(kShownLastChangeLength);
    if (field == QLatin1String("PR_FACT"))
        return Trimmed(value.toDouble(), 3);
    if (field == QLatin1String("PR_MH"))
        return Trimmed(value.toDouble(), 2);
    return value.toString();
}

QVariant ProductListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (FigureOf(index.column())) {
        if (role == Qt::DisplayRole)
            return FigureText(index.row(), index.column());
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    const QString &field = mFields[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return IsFlag(field) ? QVariant() : QVariant(DisplayText(index.row(), index.column()));
    case Qt::CheckStateRole:
        if (IsFlag(field))
            return Value(index.row(), field).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return IsNumber(field) ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (mMarkIncomplete && !IsComplete(index.row()))
            return QBrush(QColor::fromRgba(IncompleteColour));
        return {};
    default:
        return {};
    }
}

QVariant ProductListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (const FigureName *figure = FigureOf(section))
        return role == Qt::DisplayRole ? QVariant(QLatin1String(figure->name)) : QVariant();
    if (role == Qt::DisplayRole)
        return mCaptions[section];
    if (role == FieldNameRole)
        return mFields[section];
    return {};
}

bool ProductListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= int(mFields.size()))
        return false;
    mCaptions[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

}  // namespace brisel
