/*
 * Builds the initial-by-final syllable grid from a compact list of the finals that go with each
 * initial, and spells every existing pair in written pinyin. The grid is computed when its
 * notifier is constructed; what a tap changes lives in two separate notifiers, one for the heading
 * and one for the syllable. A tapped heading updates both of these first and may then open the
 * trainer page.
 */
#include "page/exam/pronunciation_table/pronunciation_table_provider.h"

#include "framework/vodu_vodez.h"
#include "new/base/page_builders/pronunciation_train_desktop_page_builder.h"
#include "page/exam/pronunciation_table/pronunciation_train_steps.h"

namespace {

// Has to equal the first row key of kSyllableColumns: standard() compares the two to pick the
// spelling rule, and clickPronunciation() uses it to decide whether the trainer opens.
const QString kNoInitial = QStringLiteral("---");

// The columns that hold a syllable, row by row.
const std::pair<const char*, const char*> kSyllableColumns[] = {
    {"---",
     "o(uo) e i u ü er ai ei ao ou ia ie ua üe iao iou uai uei an en in ün ang eng ing ian uan "
     "üan uen iang uang ueng(ong) iong"},
    {"b", "a o(uo) i u ai ei ao ie iao an en in ang eng ing ian"},
    {"p", "a o(uo) i u ai ei ao ou ie iao an en in ang eng ing ian"},
    {"m", "a o(uo) e i u ai ei ao ou ie iao iou an en in ang eng ing ian"},
    {"f", "a o(uo) u ei ou an en ang eng"},
    {"d", "a o(uo) e i u ai ei ao ou ie iao iou uei an ang eng ing ian uan uen ueng(ong)"},
    {"t", "a o(uo) e i u ai ao ou ie iao uei an ang eng ing ian uan uen ueng(ong)"},
    {"n", "a o(uo) e i u ü ai ei ao ie üe iao iou an en in ang eng ing ian uan iang ueng(ong)"},
    {"l", "a o(uo) e i u ü ai ei ao ou ie üe iao iou an in ang eng ing ian uan uen iang ueng(ong)"},
    {"g", "a o(uo) e u ai ei ao ou ua uai uei an en ang eng uan uen uang ueng(ong)"},
    {"k", "a o(uo) e u ai ao ou ua uai uei an en ang eng uan uen uang ueng(ong)"},
    {"h", "a o(uo) e u ai ei ao ou ua uai uei an en ang eng uan uen uang ueng(ong)"},
    {"j", "i ü ia ie üe iao iou in ün ing ian üan iang iong"},
    {"q", "i ü ia ie üe iao iou in ün ing ian üan iang iong"},
    {"x", "i ü ia ie üe iao iou in ün ing ian üan iang iong"},
    {"zh", "a o(uo) e i u ai ei ao ou ua uai uei an en ang eng uan uen uang ueng(ong)"},
    {"ch", "a o(uo) e i u ai ao ou uai uei an en ang eng uan uen uang ueng(ong)"},
    {"sh", "a o(uo) e i u ai ei ao ou ua uai uei an en ang eng uan uen uang"},
    {"r", "a o(uo) e i u ao ou uei an en ang eng uan uen ueng(ong)"},
    {"z", "a o(uo) e i u ai ei ao ou uei an en ang eng uan uen ueng(ong)"},
    {"c", "a o(uo) e i u ai ao ou uei an en ang eng uan uen ueng(ong)"},
    {"s", "a o(uo) e i u ai ao ou uei an en ang eng uan uen ueng(ong)"},
};

// A final after no initial: y or w in place of a leading i or u, yu for ü.
QString spellWithoutInitial(const QString& final) {
    // Exceptions that the prefix rules below would spell wrongly: "in" would become "yn" and "u" a
    // bare "w", while finals starting with ü match neither prefix.
    static const QMap<QString, QString> whole{
        {"i", "yi"},   {"in", "yin"}, {"ing", "ying"}, {"u", "wu"},     {"ü", "yu"},
        {"üe", "yue"}, {"ün", "yun"}, {"üan", "yuan"}, {"o(uo)", "wo"}, {"ueng(ong)", "weng"},
    };
    if (whole.contains(final)) {
        return whole.value(final);
    }
    // The leading letter is replaced, not kept: "iou" gives "you" here, and "uei" gives "wei"
    // below.
    if (final.startsWith(u'i')) {
        return QStringLiteral("y") + final.mid(1);
    }
    if (final.startsWith(u'u')) {
        return QStringLiteral("w") + final.mid(1);
    }
    // Finals that start with a, o or e stand alone unchanged, such as "ang".
    return final;
}

// A final after an initial, in its written short form.
QString spellWithInitial(const QString& initial, const QString& final) {
    static const QStringList labials{"b", "p", "m", "f"};
    static const QStringList palatals{"j", "q", "x"};
    static const QMap<QString, QString> shortForms{
        {"ueng(ong)", "ong"}, {"iou", "iu"}, {"uei", "ui"}, {"uen", "un"}};
    // A final that matches none of the branches is appended as it is: "b" and "iao" give "biao".
    QString written = final;
    if (final == QStringLiteral("o(uo)")) {
        // One column serves both spellings: "b" gives "bo", but "d" gives "duo".
        written = labials.contains(initial) ? QStringLiteral("o") : QStringLiteral("uo");
    } else if (shortForms.contains(final)) {
        written = shortForms.value(final);
    } else if (palatals.contains(initial)) {
        // The dots are dropped only after j, q and x: "j" with "üan" is "juan", while "l" with "ü"
        // stays "lü" and so remains distinct from "lu".
        written.replace(QStringLiteral("ü"), QStringLiteral("u"));
    }
    return initial + written;
}

}  // namespace

PronunciationTableModel PronunciationTableModel::standard() {
    PronunciationTableModel model;
    model.finalTitles =
        QStringList{"a",   "o(uo)", "e",   "i",    "u",    "ü",           "er",  "ai",  "ei",
                    "ao",  "ou",    "ia",  "ie",   "ua",   "üe",          "iao", "iou", "uai",
                    "uei", "an",    "en",  "in",   "ün",   "ang",         "eng", "ing", "ian",
                    "uan", "üan",   "uen", "iang", "uang", "ueng\n(ong)", "iong"};
    for (const auto& [row, columns] : kSyllableColumns) {
        const QString initial = QString::fromUtf8(row);
        const QStringList filled = QString::fromUtf8(columns).split(u' ');
        QStringList cells;
        for (QString final : model.finalTitles) {
            // The line break serves drawing only; left in, "ueng\n(ong)" would match no entry and
            // its column would be empty in every row.
            final.remove(u'\n');
            if (!filled.contains(final)) {
                // A missing syllable is stored as an empty cell rather than skipped, so that a
                // cell's position in the list stays equal to its column index.
                cells.append(QString());
            } else {
                cells.append(initial == kNoInitial ? spellWithoutInitial(final)
                                                   : spellWithInitial(initial, final));
            }
        }
        // QMap sorts its keys, so this list is what preserves the row order of the source table.
        model.initialTitles.append(initial);
        model.syllableMap.insert(initial, cells);
    }
    // Qt containers share their data until one of them is modified, so the second map does not
    // duplicate the cells.
    model.syllableTable = model.syllableMap;
    return model;
}

void PronunciationTableProvider::clickPronunciation(int index, const QString& name) {
    globalProvider().readNotifier(activePronunciationProvider).setState(name);
    globalProvider().readNotifier(activePinyinProvider).setState(QStringLiteral("-"));
    if (name == kNoInitial) {
        return;
    }
    ones().to(PronunciationTrainDesktopPageBuilder::pageOf(
        {index, name}, QStringLiteral("PronunciationTrainDesktopPage")));
}

// A const object at namespace scope is local to its file by default; the extern declarations in
// the header give these three external linkage.
const Provider<PronunciationTableProvider> pronunciationTableProvider{
    [](ProviderContainer&) { return std::make_unique<PronunciationTableProvider>(); }};
const Provider<ActivePronunciationNotifier> activePronunciationProvider{
    [](ProviderContainer&) { return std::make_unique<ActivePronunciationNotifier>(); }};
const Provider<ActivePinyinNotifier> activePinyinProvider{
    [](ProviderContainer&) { return std::make_unique<ActivePinyinNotifier>(); }};
