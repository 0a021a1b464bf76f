#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "entity/pinyin_syllable.h"
#include "entity/select_single_content.h"
#include "entity/sy_py_bean.h"

// A confirmed single-training choice: its kind (1 initials and finals, 2 a syllable under an
// initial, 3 a syllable under a final), the items and the syllable (empty for kind 1).
struct SingleTrainChoice {
    int selectType = 0;
    std::vector<SelectSingleContent> list;
    QString combinePy;
};

// The single-training picker's tables and rules: the syllable groups built from the alphabet
// asset, the summary of a multi-selection and the items a confirmation hands back.
namespace single_train_pinyin {

// "assets/res/alphabet.json", the syllables in listing order.
const QString& alphabetAsset();

// The syllables of an asset text. Throws for a text that is not JSON, a top level that is not
// an array, an element that is not an object or a member that is not a text.
std::vector<PinyinSyllable> parseAllPinyinGroup(const QByteArray& text);
// Reads the file (a packaged one when the path starts with ":/"); on any failure reports
// "读取拼音文件失败: " and the error and gives no syllables.
std::vector<PinyinSyllable> loadAllPinyinGroup(const QString& filePath,
                                               const std::function<void(const QString&)>& report);

// The finals (display form) an asset final stands for: mapped ones, or itself.
QStringList jsonYm2UtilYm(const QString& yunMu);
// "iou/iu" -> "iou(iu)"; a final without "/" is its own display form.
QString displayFinal(const QString& tableFinal);
// "iou(iu)" -> "iou/iu".
QString tableFinal(const QString& displayFinal);

// The group keys: the 23 initials, then the 36 finals in display form.
QStringList groupKeys();

// The ü spellings a picker replaces by their one-character forms: the dialog's with the third
// tone mark, the sheet's with a combining diaeresis.
const QHash<QString, QString>& tonedUmlautSpellings();
const QHash<QString, QString>& combiningUmlautSpellings();

// Every pair of a syllable with one of its finals, in asset order; entries with an empty member,
// an initial outside the table or a final outside the table are left out.
std::vector<SyPyBean> pairSyllables(const std::vector<PinyinSyllable>& syllables,
                                    const QHash<QString, QString>& umlautSpellings);

// The syllables of group `group` of `syList`: none (no change) for a group outside the list.
std::optional<std::vector<SyPyBean>> groupPyListBySy(const std::vector<SyPyBean>& allPyList,
                                                     const QStringList& syList, int group);

// "声母b、zh，韵母ing、a" for chosen initials and finals in the order chosen.
QString getContentText(const QStringList& items);

// The multi-select page's result: initials then finals, each ascending by index.
SingleTrainChoice multiSelectChoice(const QStringList& chosen);
// The combination page's result for the syllable at `pyIndex` of the group; none while no
// syllable is chosen.
std::optional<SingleTrainChoice> combinationChoice(const QStringList& syList, int group,
                                                   const std::vector<SyPyBean>& groupPyList,
                                                   int pyIndex);
// The initial and final a returned combination names, by the group it was chosen under.
std::pair<QString, QString> restoredSmYm(const std::vector<SelectSingleContent>& list, int group);

// The offset that centres row `group` in a column of rows of `rowHeight`, kept within reach.
qreal centredScrollOffset(int group, qreal rowHeight, qreal viewportHeight, qreal maxOffset);

}  // namespace single_train_pinyin
