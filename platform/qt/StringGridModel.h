// The cells of a string grid: its column and row counts, and the texts, which are kept apart
// from the counts. A cell outside the current counts keeps the text last stored there, so it
// shows again when the counts grow back; a cell never written reads as "". Private to the layer.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <QAbstractTableModel>
#include <QPointer>

namespace platform {

class CellEditor;

class StringGridModel : public QAbstractTableModel {
public:
    explicit StringGridModel(QObject* parent);

    std::string Cell(int column, int row) const;
    // The stored text itself, valid until the cell is written again: drawing looks at no more
    // of it than can show.
    std::string_view CellText(int column, int row) const;
    void SetCell(int column, int row, const std::string& text);

    // A cell whose in-place editor the user has typed into: its text is the editor's, taken
    // over when the cell is read or the editor closes, not at every keystroke, so a key costs
    // the same however long the text. Writing the cell ends it.
    void SetEdited(int column, int row, CellEditor& editor);
    // The editor closes: the cell takes its text, and the view shows it.
    void EndEdited();
    // What drawing shows beneath an open editor: the text as last stored, without taking the
    // editor's, which covers the cell anyway.
    std::string_view StoredText(int column, int row) const;

    // The counts read back by Qt's own rowCount and columnCount.
    void SetColCount(int count);
    void SetRowCount(int count);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int colCount_ = 5;
    int rowCount_ = 5;
    using CellKey = std::pair<int, int>; // (column, row)

    // Stores the edited cell's text from its editor, if a cell is edited; a read of any cell
    // may do it, hence the mutable members. Returns the cell taken over.
    std::optional<CellKey> TakeEditedText() const;

    mutable std::map<CellKey, std::string> texts_;
    mutable std::optional<CellKey> editedCell_;
    QPointer<CellEditor> editor_;
};

} // namespace platform
