/*
 * Turns the alphabet's syllables into picker groups and a pick back into indexed items. Parsed
 * syllables go through pairSyllables(), which gives one pair for each known final, and
 * groupPyListBySy() filters those pairs by the key of the chosen group. Group numbers and item
 * indexes share one numbering: initials come first and finals follow, shifted by initialCount(),
 * so key lists passed in must keep the order of groupKeys(). Finals have a display form with
 * brackets and a table form with a slash; keys use the first, lookups in TrainUtils::yunMu() the
 * second.
 */
#include "utils/test/single_train_pinyin.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <QFile>

#include <nlohmann/json.hpp>

#include "generated/json/base/bounded_json.h"
#include "utils/test/train_utils.h"

namespace single_train_pinyin {

namespace {

const QString kInitialTitle = QStringLiteral("声母");
const QString kFinalTitle = QStringLiteral("韵母");

int initialCount() {
    return static_cast<int>(TrainUtils::shengMu().size());
}

// Syllables the groups never list.
bool isUnlisted(const QString& py) {
    return py == u"me" || py == u"zhei" || py == u"ra";
}

SelectSingleContent initialItem(const QString& content, int64_t index) {
    return {content, index, kInitialTitle};
}

SelectSingleContent finalItem(const QString& content, int64_t index) {
    return {content, index, kFinalTitle};
}

}  // namespace

const QString& alphabetAsset() {
    static const QString path = QStringLiteral("assets/res/alphabet.json");
    return path;
}

std::vector<PinyinSyllable> parseAllPinyinGroup(const QByteArray& text) {
    const nlohmann::ordered_json array =
        BoundedJson::parse<nlohmann::ordered_json>(text.toStdString());
    if (!array.is_array()) {
        throw std::invalid_argument("the alphabet is not a JSON array");
    }
    std::vector<PinyinSyllable> syllables;
    syllables.reserve(array.size());
    for (const nlohmann::ordered_json& element : array) {
        syllables.push_back(PinyinSyllable::fromJson(element));
    }
    return syllables;
}

std::vector<PinyinSyllable> loadAllPinyinGroup(const QString& filePath,
                                               const std::function<void(const QString&)>& report) {
    try {
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly)) {
            // Thrown to reach the handler below, so a file that does not open is reported the same
            // way as a text that does not parse.
            throw std::runtime_error(file.errorString().toStdString());
        }
        return parseAllPinyinGroup(file.readAll());
    } catch (const std::exception& error) {
        report(QStringLiteral("读取拼音文件失败: ") + QString::fromUtf8(error.what()));
        return {};
    }
}

QStringList jsonYm2UtilYm(const QString& yunMu) {
    // A final with two entries lets pairSyllables() give two pairs for one syllable: "ueng(ong)"
    // puts it under both ueng and ong.
    static const QHash<QString, QStringList> mapping{
        {QStringLiteral("o(uo)"), {QStringLiteral("o"), QStringLiteral("uo")}},
        {QStringLiteral("iou"), {QStringLiteral("iou(iu)")}},
        {QStringLiteral("uei"), {QStringLiteral("uei(ui)")}},
        {QStringLiteral("ueng(ong)"), {QStringLiteral("ueng"), QStringLiteral("ong")}},
        {QStringLiteral("uen"), {QStringLiteral("un(uen)")}},
    };
    return mapping.value(yunMu, QStringList{yunMu});
}

QString displayFinal(const QString& tableFinal) {
    const qsizetype slash = tableFinal.indexOf(u'/');
    return slash < 0 ? tableFinal
                     : tableFinal.left(slash) + u'(' + tableFinal.mid(slash + 1) + u')';
}

QString tableFinal(const QString& displayFinal) {
    QString table = displayFinal;
    // replace() edits the local copy in place and returns it, so both edits chain: "un(uen)"
    // becomes "un/uen", and a final without brackets comes back unchanged.
    return table.replace(u'(', u'/').remove(u')');
}

QStringList groupKeys() {
    QStringList keys = TrainUtils::shengMu();
    for (const QString& final : TrainUtils::yunMu()) {
        keys.append(displayFinal(final));
    }
    return keys;
}

const QHash<QString, QString>& tonedUmlautSpellings() {
    static const QHash<QString, QString> spellings{
        {QStringLiteral("nǚ"), QStringLiteral("nü")},
        {QStringLiteral("nǚe"), QStringLiteral("nüe")},
        {QStringLiteral("lǚ"), QStringLiteral("lü")},
        {QStringLiteral("lǚe"), QStringLiteral("lüe")},
    };
    return spellings;
}

const QHash<QString, QString>& combiningUmlautSpellings() {
    // Here ü is the letter u followed by U+0308, which QString's comparison by code units treats
    // as different from the single character, so these keys need their own entries.
    static const QHash<QString, QString> spellings{
        {QStringLiteral("nu\u0308"), QStringLiteral("nü")},
        {QStringLiteral("nu\u0308e"), QStringLiteral("nüe")},
        {QStringLiteral("lu\u0308"), QStringLiteral("lü")},
        {QStringLiteral("lu\u0308e"), QStringLiteral("lüe")},
    };
    return spellings;
}

std::vector<SyPyBean> pairSyllables(const std::vector<PinyinSyllable>& syllables,
                                    const QHash<QString, QString>& umlautSpellings) {
    const QStringList& initials = TrainUtils::shengMu();
    const QStringList& finals = TrainUtils::yunMu();
    std::vector<SyPyBean> pairs;
    for (const PinyinSyllable& syllable : syllables) {
        if (syllable.combination.isEmpty() || syllable.shengMu.isEmpty() ||
            syllable.yunMu.isEmpty()) {
            continue;
        }
        const QString py = umlautSpellings.value(syllable.combination, syllable.combination);
        QString sm = syllable.shengMu;
        if (sm == u"---") {
            // A syllable written with w or y is listed under that letter as well.
            sm = py.startsWith(u'w')   ? QStringLiteral("w")
                 : py.startsWith(u'y') ? QStringLiteral("y")
                                       : QString();
        }
        const int64_t smIndex = sm.isEmpty() ? -1 : initials.indexOf(sm);
        // An empty initial is valid and carries -1; a non-empty one that the table lacks drops the
        // syllable. With "---", "yi" gets "y" while "a" gets no initial.
        if (!sm.isEmpty() && smIndex < 0) {
            continue;
        }
        for (const QString& final : jsonYm2UtilYm(syllable.yunMu)) {
            const QString ym2 = tableFinal(final);
            const int64_t ymIndex = finals.indexOf(ym2);
            // Only this final is dropped; the syllable's other finals can still make pairs.
            if (ymIndex < 0) {
                continue;
            }
            pairs.push_back({sm, syllable.yunMu, final, ym2, smIndex, ymIndex, py});
        }
    }
    return pairs;
}

std::optional<std::vector<SyPyBean>> groupPyListBySy(const std::vector<SyPyBean>& allPyList,
                                                     const QStringList& syList, int group) {
    if (syList.isEmpty() || group < 0 || group >= syList.size()) {
        return std::nullopt;
    }
    const QString& key = syList[group];
    const bool initialGroup = group < initialCount();
    std::set<QString> listed;
    std::vector<SyPyBean> members;
    for (const SyPyBean& pair : allPyList) {
        // The insert comes last so that a syllable is marked as listed only once it has matched
        // this key; done first, pairs of other groups would block it. The first pair wins: a
        // syllable with the final "o(uo)" can have pairs for "o" and "uo", and under its initial
        // only the "o" pair stays.
        if ((initialGroup ? pair.sm : pair.ym1) != key || isUnlisted(pair.py) ||
            !listed.insert(pair.py).second) {
            continue;
        }
        // weng stands under ueng only.
        if (key == u"ong" && pair.py == u"weng") {
            continue;
        }
        members.push_back(pair);
    }
    return members;
}

QString getContentText(const QStringList& items) {
    QStringList initials;
    QStringList finals;
    for (const QString& item : items) {
        // Finals are matched in their table form, and an item found in neither table is left out
        // of the text.
        if (TrainUtils::shengMu().contains(item)) {
            initials.append(item);
        } else if (TrainUtils::yunMu().contains(item)) {
            finals.append(item);
        }
    }
    const QString separator = QStringLiteral("、");
    if (!initials.isEmpty() && !finals.isEmpty()) {
        return kInitialTitle + initials.join(separator) + QStringLiteral("，") + kFinalTitle +
               finals.join(separator);
    }
    if (!initials.isEmpty()) {
        return kInitialTitle + initials.join(separator);
    }
    if (!finals.isEmpty()) {
        return kFinalTitle + finals.join(separator);
    }
    return QString();
}

SingleTrainChoice multiSelectChoice(const QStringList& chosen) {
    const QStringList& initials = TrainUtils::shengMu();
    const QStringList& finals = TrainUtils::yunMu();
    std::vector<qsizetype> initialPositions;
    std::vector<qsizetype> finalPositions;
    for (const QString& item : chosen) {
        // Collecting table positions and sorting them makes the result independent of the order of
        // choosing; unknown items are dropped and repeated ones stay repeated.
        if (const qsizetype p = initials.indexOf(item); p >= 0) {
            initialPositions.push_back(p);
        } else if (const qsizetype q = finals.indexOf(item); q >= 0) {
            finalPositions.push_back(q);
        }
    }
    std::sort(initialPositions.begin(), initialPositions.end());
    std::sort(finalPositions.begin(), finalPositions.end());
    SingleTrainChoice choice;
    choice.selectType = 1;
    for (const qsizetype p : initialPositions) {
        choice.list.push_back(initialItem(initials[p], p));
    }
    for (const qsizetype q : finalPositions) {
        // Finals are numbered after the initials: with 23 initials, the final at position 2 gets
        // index 25.
        choice.list.push_back(finalItem(finals[q], initialCount() + q));
    }
    return choice;
}

std::optional<SingleTrainChoice> combinationChoice(const QStringList& syList, int group,
                                                   const std::vector<SyPyBean>& groupPyList,
                                                   int pyIndex) {
    if (pyIndex < 0 || pyIndex >= static_cast<int>(groupPyList.size()) || group < 0 ||
        group >= syList.size()) {
        return std::nullopt;
    }
    const SyPyBean& chosen = groupPyList[static_cast<std::size_t>(pyIndex)];
    SingleTrainChoice choice;
    choice.combinePy = chosen.py;
    if (group < initialCount()) {
        choice.selectType = 2;
        // The item of the group's own kind goes first, and restoredSmYm() relies on that order to
        // tell the initial from the final.
        choice.list.push_back(initialItem(syList[group], group));
        choice.list.push_back(finalItem(chosen.ym2, initialCount() + chosen.ymIndex));
    } else {
        choice.selectType = 3;
        // The key is in display form, so it is turned back into table form; group already counts
        // the initials and serves as the index without a shift.
        choice.list.push_back(finalItem(tableFinal(syList[group]), group));
        // A syllable without an initial has smIndex -1 and leaves the final as the only item.
        if (chosen.smIndex >= 0) {
            choice.list.push_back(initialItem(chosen.sm, chosen.smIndex));
        }
    }
    return choice;
}

std::pair<QString, QString> restoredSmYm(const std::vector<SelectSingleContent>& list, int group) {
    const bool initialGroup = group < initialCount();
    if (list.size() == 2) {
        return initialGroup ? std::pair{list[0].content, list[1].content}
                            : std::pair{list[1].content, list[0].content};
    }
    // A lone item is of the group's own kind; the other half comes back empty, as for a syllable
    // without an initial.
    if (list.size() == 1) {
        return initialGroup ? std::pair{list[0].content, QString()}
                            : std::pair{QString(), list[0].content};
    }
    return {};
}

qreal centredScrollOffset(int group, qreal rowHeight, qreal viewportHeight, qreal maxOffset) {
    const qreal target = group * rowHeight - (viewportHeight - rowHeight) / 2;
    // std::clamp needs an upper bound that is not below the lower one, so a negative maxOffset is
    // raised to 0. Group 10 with rows of 40 in a viewport of 200 gives 400 - 80 = 320, cut to 300
    // if that is the maximum.
    return std::clamp(target, qreal(0), std::max(qreal(0), maxOffset));
}

}  // namespace single_train_pinyin
