#pragma once

#include <cstdint>
#include <vector>

#include <QWidget>

#include "page/exam/normal_exam/rkl_course/model/line_content_entity.h"
#include "widget/text/term_line.h"

// One line of the study page: its words and marks with their pinyin over them (while pinyin is
// shown), as two lines for a line split in two parts; the lit line in the highlight colour.
class DetailsLineItem : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kLitColor = 0xFF00A1B3;

    DetailsLineItem(const rkl::LineContentEntity& line, bool showPinyin, int64_t fontMode,
                    QWidget* parent = nullptr);

    void setLit(bool lit);
    bool isLit() const { return lit_; }
    bool pinyinShown() const { return showPinyin_; }
    // The shown parts, top to bottom.
    const std::vector<TermLine*>& parts() const { return parts_; }

private:
    TermLine::InkOf inkOf() const;

    bool lit_;
    bool showPinyin_;
    bool split_ = false;
    std::vector<TermLine*> parts_;
};
