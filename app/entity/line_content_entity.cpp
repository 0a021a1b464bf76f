/*
 * Reads, writes and duplicates a timed line with its marks. The marks sit behind shared pointers,
 * so the copying methods differ in who owns them: wordPins and copyWith adopt the pointers given,
 * while copy and deepCopy first build new marks and then pass them to copyWith.
 */
#include "entity/line_content_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<LineContentEntity> {
    using L = LineContentEntity;
    static constexpr auto fields = std::tuple{
        field("time", &L::time),
        field("time1", &L::time1),
        field("lineIndex", &L::lineIndex),
        field("paragraphIndex", &L::paragraphIndex),
        field("startIndex", &L::startIndex),
        field("endIndex", &L::endIndex),
        field("title", &L::title),
        field("wordList", &L::wordList),
        field("type", &L::type),
        field("isLight", &L::isLight),
        field("state", &L::state),
    };
};

namespace {

template <typename CopyMark>
DyeWordPinList lineContentCopyMarks(const DyeWordPinList& marks, CopyMark copyMark) {
    DyeWordPinList copies;
    copies.reserve(marks.size());
    for (const auto& mark : marks) {
        // A null entry stays null, so the copy keeps the same length and positions.
        copies.push_back(mark ? std::make_shared<DyeWordPin>(copyMark(*mark)) : nullptr);
    }
    return copies;
}

}  // namespace

LineContentEntity LineContentEntity::wordPins(DyeWordPinList marks) {
    LineContentEntity line;
    line.wordList = std::move(marks);
    return line;
}

LineContentEntity LineContentEntity::fromJson(const nlohmann::ordered_json& json) {
    return records::read<LineContentEntity>(json);
}

nlohmann::ordered_json LineContentEntity::toJson() const {
    return records::write(*this);
}

LineContentEntity LineContentEntity::copyWith(DyeWordPinList marks) const {
    // Copies the old pointers too, but only until the next line replaces the list.
    LineContentEntity line = *this;
    line.wordList = std::move(marks);
    // Both resets also apply to copy and deepCopy: a line with isLight true and state 2 yields
    // false and 0.
    line.isLight = false;
    line.state = 0;
    return line;
}

LineContentEntity LineContentEntity::copy() const {
    return copyWith(lineContentCopyMarks(wordList, [](const DyeWordPin& m) { return m.copy(); }));
}

LineContentEntity LineContentEntity::deepCopy() const {
    return copyWith(
        lineContentCopyMarks(wordList, [](const DyeWordPin& m) { return m.deepCopy(); }));
}
