// The cells of a string grid: its column and row counts, and the texts, which are kept apart
// from the counts. A cell outside the current counts keeps the text last stored there, so it
// shows again when the counts grow back; a cell never written reads as "". Private to the layer.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <QAbstractTableModel>

namespace platform {

class StringGridModel : public QAbstractTableModel {
public:
    explicit StringGridModel(QObject* parent);

    std::string Cell(int column, int row) const;
    // The stored text itself, valid until the cell is written again: drawing looks at no more
    // of it than can show.
    std::string_view CellText(int column, int row) const;
    void SetCell(int column, int row, const std::string& text);

    int ColCount() const { return colCount_; }
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int colCount_ = 5;
    int rowCount_ = 5;
    std::map<std::pair<int, int>, std::string> texts_; // by (column, row)
};

} // namespace platform
