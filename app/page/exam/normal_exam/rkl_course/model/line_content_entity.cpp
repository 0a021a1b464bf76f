/*
 * Lights one line of a tongue twister at a time and joins a line's words or pinyin into plain
 * text, counting a missing word or reading as empty.
 */
#include "page/exam/normal_exam/rkl_course/model/line_content_entity.h"

namespace rkl {

void LineContentEntity::setLight(std::vector<LineContentEntity>& lines, int64_t index) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i].isLight = index >= 0 && std::size_t(index) == i;
    }
}

QString LineContentEntity::lineText() const {
    QString text;
    for (const auto& word : words) {
        text += word->word.value_or(QString());
    }
    // Only these two marks go; a "！" or "？" stays.
    text.remove(u'，');
    text.remove(u'。');
    return text.trimmed();
}

QString LineContentEntity::linePinyin() const {
    QString pinyin;
    for (const auto& word : words) {
        pinyin += word->pinyin.value_or(QString()) + u' ';
    }
    return pinyin.trimmed();
}

}  // namespace rkl
