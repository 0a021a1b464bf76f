#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include "entity/dye_word_pin.h"

struct MachineResultModel;

// The pronunciation practice cards of the mobile result page: "字词纠音" with weak and wrong
// words and "基础发音" with the weakest initials and finals, under their heading.
namespace machine_result_practice {

// A chip of a practice card: the text in 16 on the card's colour, thinly bordered in it.
QWidget* practiceChip(const QString& text, QRgb accent, qreal radius, qreal verticalPadding);

// The word card's chips: up to five one-character words (three when there are two or more
// longer ones), then up to three longer ones (two when there are three or more singles).
QStringList wordChipTexts(const DyeWordPinList& weaknessWords, const DyeWordPinList& wrongWords);
// The basic card's chips: the first three initials, then the first three finals.
QStringList letterChipTexts(const MachineResultModel& model);
// How many chips show of `texts`; "..." follows when fewer than all.
int shownChipCount(const QStringList& texts, bool isWordCard);
// "薄弱字词N个，" and "错误字词M个，" for the non-empty lists, then "需要加强巩固"; empty when
// both lists are.
QString weaknessAndWrongWordsDesc(const DyeWordPinList& weaknessWords,
                                  const DyeWordPinList& wrongWords);
// One card, or none when it has no chip.
QWidget* _buildCorrectPronounceItem(const MachineResultModel& model, bool isWordCard);
// The heading and both cards, word correction first.
QWidget* _buildCorrectPronounce(const MachineResultModel& model);

}  // namespace machine_result_practice
