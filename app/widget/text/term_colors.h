#pragma once

#include <optional>
#include <vector>

#include <QColor>
#include <QString>

struct TestWord;

// The mark colours every text view shares.
namespace term_colors {
inline const QColor kWrong = QColor::fromRgba(0xFFFF5259);
inline const QColor kFlawed = QColor::fromRgba(0xFFFFA501);
inline const QColor kSelected = QColor::fromRgba(0xFF00A1B3);
inline const QColor kText = QColor::fromRgba(0xFF203D40);
inline const QColor kPinyin = QColor::fromRgba(0x80203D40);
inline const QColor kVideoText = QColor::fromRgba(0x80FFFFFF);
inline const QColor kVideoSelected = QColor::fromRgba(0xFFFFFFFF);
}  // namespace term_colors

// What decides the colour of one character, or of one syllable with its character.
struct TermColorInput {
    QString character{};
    QString digit{};
    bool isPinyin = false;
    bool placeholder = false;
    bool selected = false;
    bool isInVideo = false;
    bool enableDyePin = false;
    bool wrongMark = false;
    bool pauseFlag = false;
    bool showUserWrong = false;
    bool showMineWrong = false;
    std::optional<QColor> evenRowTextColor{};
};

// The colour of a character or syllable: row colour, placeholder, the learner's own scores,
// the easily-misread set, the mark digit, selection, then the default.
QColor getWordOrPinyinColor(const TermColorInput& input, const std::vector<TestWord>& testWords);
// Red below 60 and orange up to 80 for the first of the learner's words that is the character
// and stands wrong; none otherwise.
std::optional<QColor> getMineWrongColor(const QString& character,
                                        const std::vector<TestWord>& testWords);
// Whether the character is one of the easily misread ones.
bool isMisreadCharacter(const QString& character);
