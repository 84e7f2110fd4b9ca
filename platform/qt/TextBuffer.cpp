/*
 * Keeps the text in one vector as two runs with an unused gap [gapStart_, gapEnd_) between them.
 * An edit first moves the gap to its position, then fills it from the front to insert or widens it
 * at the back to remove; reads skip the gap and leave it where it is. Positions given to At,
 * Insert and Remove must lie within the text, since only Mid clips them.
 */
#include "TextBuffer.h"

#include <algorithm>
#include <cstring>

namespace platform {

QChar TextBuffer::At(qsizetype position) const {
    // With the gap at [3, 8), position 2 is index 2 and position 3 is index 8.
    const qsizetype index = position < gapStart_ ? position : position + GapSize();
    return QChar(units_[static_cast<std::size_t>(index)]);
}

QString TextBuffer::Mid(qsizetype from, qsizetype count) const {
    from = std::clamp<qsizetype>(from, 0, Size());
    count = std::clamp<qsizetype>(count, 0, Size() - from);
    QString result(count, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(result.data());
    // The part that lies before the gap: with gapStart_ 5, from 3 and count 4 it is 2, and the
    // other 2 units come from behind the gap.
    const qsizetype before = std::clamp<qsizetype>(gapStart_ - from, 0, count);
    std::copy_n(units_.data() + from, before, out);
    std::copy_n(units_.data() + from + before + GapSize(), count - before, out + before);
    return result;
}

void TextBuffer::SetText(QStringView text) {
    units_.assign(text.utf16(), text.utf16() + text.size());
    gapStart_ = gapEnd_ = static_cast<qsizetype>(units_.size());
}

void TextBuffer::Insert(qsizetype position, QStringView text) {
    Reserve(text.size());
    MoveGap(position);
    std::copy_n(text.utf16(), text.size(), units_.data() + gapStart_);
    gapStart_ += text.size();
}

void TextBuffer::Remove(qsizetype position, qsizetype count) {
    MoveGap(position);
    // The removed units stay in the vector as part of the gap; a count past the end takes just
    // what follows the position.
    gapEnd_ += std::min(count, static_cast<qsizetype>(units_.size()) - gapEnd_);
}

void TextBuffer::MoveGap(qsizetype position) {
    char16_t* units = units_.data();
    if (position < gapStart_) {
        const qsizetype moved = gapStart_ - position;
        // Moving the gap [5, 8) to 2 shifts units 2 to 4 up to 5 to 7 and leaves the gap at [2,
        // 5). Source and target overlap when moved exceeds the gap, hence memmove.
        std::memmove(units + gapEnd_ - moved, units + position,
                     static_cast<std::size_t>(moved) * sizeof(char16_t));
        gapStart_ -= moved;
        gapEnd_ -= moved;
    } else if (position > gapStart_) {
        const qsizetype moved = position - gapStart_;
        std::memmove(units + gapStart_, units + gapEnd_,
                     static_cast<std::size_t>(moved) * sizeof(char16_t));
        gapStart_ += moved;
        gapEnd_ += moved;
    }
}

void TextBuffer::Reserve(qsizetype count) {
    if (GapSize() >= count) {
        return;
    }
    // The gap grows with the text, so a run of insertions costs a constant per unit.
    const qsizetype after = static_cast<qsizetype>(units_.size()) - gapEnd_;
    // 100 units with no gap and 1 to insert give max(1, 114), a gap of 114.
    const qsizetype gap = std::max<qsizetype>(count, Size() / 2 + 64);
    units_.resize(static_cast<std::size_t>(gapStart_ + gap + after));
    // The tail moves to the new end only after the resize has made room, and is found by the old
    // gapEnd_, which is therefore updated last.
    std::memmove(units_.data() + gapStart_ + gap, units_.data() + gapEnd_,
                 static_cast<std::size_t>(after) * sizeof(char16_t));
    gapEnd_ = gapStart_ + gap;
}

} // namespace platform
