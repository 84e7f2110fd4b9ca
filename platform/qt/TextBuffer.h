// The text of a cell's in-place editor: a gap buffer, so inserting or removing at the caret
// costs the same however long the text is (moving the caret far costs once, in proportion to
// the distance). Positions and lengths are in UTF-16 code units, as Qt counts them. Private to
// the layer.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace platform {

class TextBuffer {
public:
    qsizetype Size() const { return static_cast<qsizetype>(units_.size()) - GapSize(); }
    QChar At(qsizetype position) const;
    // The characters [from, from + count), clipped to the text.
    QString Mid(qsizetype from, qsizetype count) const;
    QString Text() const { return Mid(0, Size()); }

    void SetText(QStringView text);
    void Insert(qsizetype position, QStringView text);
    void Remove(qsizetype position, qsizetype count);

private:
    qsizetype GapSize() const { return gapEnd_ - gapStart_; }
    void MoveGap(qsizetype position);
    void Reserve(qsizetype count);

    std::vector<char16_t> units_;
    qsizetype gapStart_ = 0;
    qsizetype gapEnd_ = 0;
};

} // namespace platform
