#pragma once

#include <cstdint>
#include <vector>

#include <QWidget>

#include "page/exam/normal_exam/rkl_course/model/line_content_entity.h"

class CustomText;

// One line of the study page: a pinyin row (while pinyin is shown) over a text row, twice for a
// line split in two parts; the lit line in the highlight colour.
class DetailsLineItem : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kLitColor = 0xFF00A1B3;

    DetailsLineItem(const rkl::LineContentEntity& line, bool showPinyin, int64_t fontMode,
                    QWidget* parent = nullptr);

    void setLit(bool lit);
    bool isLit() const { return lit_; }
    // The shown rows, top to bottom; the pinyin rows are none while pinyin is hidden.
    const std::vector<CustomText*>& pinyinRows() const { return pinyinRows_; }
    const std::vector<CustomText*>& textRows() const { return textRows_; }

private:
    bool split() const { return textRows_.size() > 1; }

    bool lit_;
    std::vector<CustomText*> pinyinRows_;
    std::vector<CustomText*> textRows_;
};
