// The product grid's model: the 23 columns of the main window over the product list. The row
// count is known as soon as the list is opened; a row's values are read when a view first asks
// for them (ProductListData), so long catalogues scroll without reading every product.
#pragma once

#include "catalogue/products/productlistdata.h"

#include <QAbstractTableModel>
#include <QRgb>
#include <QStringList>

namespace brisel {

struct FigureName;

class ProductListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int GroupColumn = 5;  // hidden at start
    static constexpr QRgb IncompleteColour = 0xFFFF8080;

    explicit ProductListModel(Catalogue &dm, QObject *parent = nullptr);

    // Re-binds the group and ballast columns to the language's name column (LanguageColumn).
    void SetLanguage(int language);
    // Colours the rows that lack data a product needs.
    void SetMarkIncomplete(bool on);

    // Reads the list anew (sort field, direction, filter); views are reset. A CatalogueError
    // leaves the list and its views exactly as they were.
    void Open(const ProductListOptions &listOptions);
    const ProductListOptions &Options() const { return mList.Options(); }

    int KeyAt(int row) const { return mList.KeyAt(row); }
    int RowOfKey(int key) const { return mList.RowOfKey(key); }
    QVariant Value(int row, const QString &column) const;
    // The list column shown in a grid column, and the grid column showing a list column (-1).
    QString FieldOf(int column) const { return mFields.value(column); }
    int ColumnOfField(const QString &field) const;
    // After the list's columns, one for each figure the figures condition compares, titled by
    // its name; the window hides them before it keeps its columns' placement.
    int FigureColumnCount() const;
    void ShowFigureColumns(bool on);
    // The figure a grid column shows; nullptr for a column of the list.
    const FigureName *FigureOf(int column) const;
    // Whether a row has everything a complete product needs.
    bool IsComplete(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) override;

private:
    QString DisplayText(int row, int column) const;
    QString FigureText(int row, int column) const;

    mutable ProductListData mList;
    QStringList mFields;
    QStringList mCaptions;
    bool mMarkIncomplete = false;
    bool mShowFigures = true;
};

}  // namespace brisel
