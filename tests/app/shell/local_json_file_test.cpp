/*
 * Drives the local JSON record files through damage and recovery, on real files in temporary
 * folders. A table of damaged contents is crossed with a table of files; each pair is written,
 * read through the program's own class, checked for a set-aside copy and a log line, then written
 * again. Further tests call LocalJsonFile directly for the missing, at-the-cap and repeated
 * set-aside cases. The last ones build a whole context and check when the learner is told: damage
 * found before viewReady waits for it, later damage is told at once, and a second find adds no
 * toast.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/ui_presenter.h"
#include "lib_base/utils/local_json_file.h"
#include "lib_base/utils/local_record_damage_notice.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_composition.h"
#include "support/clog_tail.h"
#include "utils/pending_upload_file.h"

namespace {

using LocalJsonTestJson = nlohmann::ordered_json;
using LocalJsonShape = LocalJsonFile::Shape;

// `levels` nested values of the file's shape around a number.
QByteArray localJsonNested(LocalJsonShape shape, int levels) {
    // The result is well-formed, so only its depth can make a reader refuse it. Two levels of the
    // object shape give {"a":{"a":1}}, and two of the list shape give [[1]].
    const bool object = shape == LocalJsonShape::object;
    QByteArray text;
    for (int level = 0; level < levels; ++level) {
        text += object ? R"({"a":)" : "[";
    }
    text += '1';
    for (int level = 0; level < levels; ++level) {
        text += object ? '}' : ']';
    }
    return text;
}

// Well-formed JSON of the file's shape, one byte over the cap.
QByteArray localJsonOverTheCap(LocalJsonShape shape) {
    // The filler makes up whatever the brackets and quotes leave. For a list they take 2 + 2
    // bytes, so kMaxBytes - 3 letters follow and the total is kMaxBytes + 1, in either shape.
    const QByteArray open = shape == LocalJsonShape::object ? R"({"a":")" : R"([")";
    const QByteArray close = shape == LocalJsonShape::object ? R"("})" : R"("])";
    return open + QByteArray(LocalJsonFile::kMaxBytes + 1 - open.size() - close.size(), 'x') +
           close;
}

// One way a file is left damaged, in the form it takes for a file of the given shape.
struct LocalJsonDamage {
    const char* name;
    std::function<QByteArray(LocalJsonShape)> bytes;
};

// The name goes into the failure trace. The bytes depend on the shape because a file that is
// damaged for a list can be a sound object, and the other way round.
const LocalJsonDamage kLocalJsonDamages[] = {
    {"garbage", [](LocalJsonShape) { return QByteArray("\x01\xfe not JSON at all"); }},
    {"empty", [](LocalJsonShape) { return QByteArray(); }},
    {"truncated",
     [](LocalJsonShape shape) {
         // Both texts stop inside a string, after complete members. A reader that salvaged the
         // part before the cut would return isPad as true, or an entry with an id, and fail
         // readsNothing.
         return QByteArray(shape == LocalJsonShape::object
                               ? R"({"isPad": true, "phone": "13)"
                               : R"([{"id": "p0", "paperId": "p0", "sc)");
     }},
    {"the other shape",
     [](LocalJsonShape shape) {
         // Valid JSON whose top level alone is wrong, so a check of syntax without a check of
         // shape would let it through.
         return QByteArray(shape == LocalJsonShape::object ? R"([{"isPad": true}])"
                                                           : R"({"id": "p0", "paperId": "p0"})");
     }},
    {"over the size cap", &localJsonOverTheCap},
    {"30,000 levels deep", [](LocalJsonShape shape) { return localJsonNested(shape, 30000); }},
};

// A local file as the program uses it: what it reads of the file, and a write and read-back.
struct LocalJsonSubject {
    QString fileName;
    LocalJsonShape shape;
    // Whether the program reads nothing of the file.
    std::function<bool(const QString& path)> readsNothing;
    // Whether the program's next write is read back.
    std::function<bool(const QString& path)> writesAndReadsBack;
};

// The lambdas keep the idKey pointer, not the text, so callers must pass a string that outlives
// the subject, such as a literal.
LocalJsonSubject localJsonQueue(const char* fileName, const char* idKey) {
    return {QString::fromLatin1(fileName), LocalJsonShape::list,
            [idKey](const QString& path) {
                return PendingUploadFile(path, idKey, appContext().localRecordDamageNotice())
                    .entries()
                    .empty();
            },
            [idKey](const QString& path) {
                // The entry is read back through a second object, so it must have reached the
                // file. The comparison is with the whole list: anything salvaged from the damaged
                // file would show up beside p1 and fail it.
                const PendingUploadFile queue(path, idKey, appContext().localRecordDamageNotice());
                const LocalJsonTestJson entry{{idKey, "p1"}};
                return queue.put(entry) &&
                       PendingUploadFile(path, idKey, appContext().localRecordDamageNotice())
                               .entries() == std::vector<LocalJsonTestJson>{entry};
            }};
}

std::vector<LocalJsonSubject> localJsonSubjects() {
    return {
        {QStringLiteral("preferences.json"), LocalJsonShape::object,
         [](const QString& path) {
             // False is also what a missing key gives, so this tells something only because the
             // damaged object texts that hold isPad at all set it to true.
             return !SpUtil(path, appContext().localRecordDamageNotice()).getBool("isPad");
         },
         [](const QString& path) {
             return SpUtil(path, appContext().localRecordDamageNotice()).putBool("isPad", true) &&
                    SpUtil(path, appContext().localRecordDamageNotice()).getBool("isPad");
         }},
        localJsonQueue("machine_exam_pending_uploads.json", "id"),
        localJsonQueue("basic_train_pending_uploads.json", "paperId"),
        localJsonQueue("wrong_word_result_pending_uploads.json", "id"),
    };
}

// ASSERT macros need a function returning void, and a failure here leaves only this helper, not
// the test that called it. The file is closed on return, so the bytes are on hand for the next
// reader.
void localJsonWrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The copies set aside beside `path`.
QFileInfoList localJsonSetAside(const QString& path) {
    const QFileInfo info(path);
    return info.dir().entryInfoList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::Files);
}

// A file that cannot be opened gives the same empty array as an empty one, so the damage test
// first asserts that the copy exists.
QByteArray localJsonBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records the toasts the data layers ask for while it is installed.
class LocalJsonToasts : public UiPresenter {
public:
    // The presenter is one global slot. The destructor clears it rather than restoring an earlier
    // presenter, so two of these must not overlap.
    LocalJsonToasts() { setUiPresenter(this); }
    ~LocalJsonToasts() override { setUiPresenter(nullptr); }
    void toast(const QString& message, int, double) override { shown << message; }
    void showLoading() override {}
    void dismissLoading() override {}

    QStringList shown;
};

}  // namespace

TEST(LocalJsonFileTest, EveryDamagedFileIsSetAsideWholeLoggedAndTheNextWriteWorks) {
    for (const LocalJsonSubject& subject : localJsonSubjects()) {
        for (const LocalJsonDamage& damage : kLocalJsonDamages) {
            SCOPED_TRACE(subject.fileName.toStdString() + ", " + damage.name);
            // A new folder for each pair lets the count of copies start from zero.
            QTemporaryDir folder;
            const QString path = QDir(folder.path()).filePath(subject.fileName);
            const QByteArray damaged = damage.bytes(subject.shape);
            localJsonWrite(path, damaged);
            const ClogTail log;

            // This read is what sets the file aside, so the copy and the log line can be looked
            // for only after it.
            EXPECT_TRUE(subject.readsNothing(path));
            const QFileInfoList kept = localJsonSetAside(path);
            ASSERT_EQ(kept.size(), 1);
            // Comparing inside EXPECT_TRUE keeps a failure from printing the contents, which run
            // past kMaxBytes in the cap case.
            EXPECT_TRUE(localJsonBytes(kept[0].filePath()) == damaged) << "the bytes are kept";
            // Qt reports the current user's rights in separate User flags, which are masked out.
            // What remains must be exactly owner read and write: any group, other or execute bit
            // fails.
            EXPECT_EQ(kept[0].permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                      QFile::ReadOwner | QFile::WriteOwner);
            // The line is found by the copy's path and must begin with the original's, so one line
            // links the two.
            const QStringList lines = log.linesWith(kept[0].filePath());
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines[0].startsWith(QStringLiteral("local file %1 damaged (").arg(path)))
                << lines[0].toStdString();

            // A second copy after this would mean that the write had met the damaged file again or
            // left one behind.
            EXPECT_TRUE(subject.writesAndReadsBack(path));
            EXPECT_EQ(localJsonSetAside(path).size(), 1) << "the kept copy stays alone";
        }
    }
}

TEST(LocalJsonFileTest, AMissingFileIsAbsentAndAFileAtTheCapIsRead) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("queue.json"));
    // Absent is a state of its own: a missing file is the normal first start, while an empty file
    // counts as damaged.
    EXPECT_EQ(LocalJsonFile::read(path, LocalJsonShape::list).state,
              LocalJsonFile::Read::State::absent);
    EXPECT_FALSE(QFile::exists(path)) << "reading makes no file";

    QByteArray atTheCap = localJsonOverTheCap(LocalJsonShape::list);
    // Index 2 is the first letter after the opening [" so the JSON stays valid and the length
    // drops from kMaxBytes + 1 to exactly kMaxBytes, the largest size accepted.
    atTheCap.remove(2, 1);  // one "x" of the text
    localJsonWrite(path, atTheCap);
    const LocalJsonFile::Read read = LocalJsonFile::read(path, LocalJsonShape::list);
    ASSERT_TRUE(read.isRead()) << read.reason.toStdString();
    EXPECT_EQ(read.document.size(), 1u);
}

TEST(LocalJsonFileTest, ACopySetAsideNeverReplacesAnEarlierOne) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("preferences.json"));
    // The two copies are made one right after the other, so their names must differ even without
    // time passing between them.
    for (const QByteArray& bytes : {QByteArray("first"), QByteArray("second")}) {
        localJsonWrite(path, bytes);
        ASSERT_TRUE(LocalJsonFile::setAside(path, QStringLiteral("garbage")));
    }
    QStringList kept;
    for (const QFileInfo& copy : localJsonSetAside(path)) {
        kept << QString::fromLatin1(localJsonBytes(copy.filePath()));
    }
    // Sorting by content keeps the result independent of the order in which the copies' names are
    // listed.
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"first", "second"}));
}

// A start builds the context as the entry does; the notice waits for the main view and comes
// once, however many local records were found damaged.
TEST(LocalRecordDamageNoticeTest, AStartWithDamagedPreferencesGoesOnAndTellsTheLearnerOnce) {
    for (const QByteArray& damaged : {QByteArray("garbage"), QByteArray()}) {
        SCOPED_TRACE(damaged.isEmpty() ? "empty" : "garbage");
        QTemporaryDir folder;
        // The running context's options are copied and only the preferences path is changed, so
        // the new context differs in nothing else.
        AppContext::Options options = appContext().options();
        options.preferencesFile = QDir(folder.path()).filePath(QStringLiteral("preferences.json"));
        localJsonWrite(options.preferencesFile, damaged);

        const std::unique_ptr<AppContext> started = composeAppContext(options);
        EXPECT_EQ(localJsonSetAside(options.preferencesFile).size(), 1);
        const LocalJsonToasts toasts;
        EXPECT_TRUE(toasts.shown.isEmpty()) << "no view yet";
        // The entry opens the log file between the context and the view.
        const ClogTail log;
        // The damage was found while the context was being built. This call brings out the held
        // toast and the log line that is counted below.
        started->localRecordDamageNotice().viewReady();
        EXPECT_EQ(toasts.shown, QStringList{QStringLiteral("本地记录已损坏，已另存")});
        EXPECT_EQ(log.linesWith(options.preferencesFile).size(), 1)
            << "what was set aside before the log file opened is in it";

        const QString queue = PendingUploadFile::besidePreferences(
            QStringLiteral("machine_exam_pending_uploads.json"));
        // The list breaks off after a key, which is a second damaged record in the same start: it
        // is set aside like the first but adds no toast.
        localJsonWrite(queue, "[{\"id\":");
        EXPECT_TRUE(
            PendingUploadFile(queue, "id", started->localRecordDamageNotice()).entries().empty());
        EXPECT_EQ(localJsonSetAside(queue).size(), 1);
        EXPECT_EQ(toasts.shown.size(), 1) << "one notice a start";
    }
}

TEST(LocalRecordDamageNoticeTest, AStartWithSoundRecordsShowsNothingAndALaterDamageIsToldAtOnce) {
    LocalJsonToasts toasts;
    // Nothing may be shown here, which needs a shared context whose notice has no damage waiting
    // from earlier.
    appContext().localRecordDamageNotice().viewReady();
    EXPECT_TRUE(toasts.shown.isEmpty());

    const QString queue =
        PendingUploadFile::besidePreferences(QStringLiteral("basic_train_pending_uploads.json"));
    // Zero bytes are damage, not an empty queue. The toast must come during entries(), as
    // viewReady is not called again.
    localJsonWrite(queue, "");
    EXPECT_TRUE(PendingUploadFile(queue, "paperId", appContext().localRecordDamageNotice())
                    .entries()
                    .empty());
    EXPECT_EQ(toasts.shown, QStringList{QStringLiteral("本地记录已损坏，已另存")});
}

// The store logs while the context is still being built: the logger is there before it.
TEST(LocalRecordDamageNoticeTest, PreferencesWithAValueOfNoStoredKindOpenAtStart) {
    QTemporaryDir folder;
    AppContext::Options options = appContext().options();
    options.preferencesFile = QDir(folder.path()).filePath(QStringLiteral("preferences.json"));
    // The null is valid JSON but not a value the store can hold. It must cost neither the other
    // keys nor the file, so isPad still reads true and no copy appears.
    localJsonWrite(options.preferencesFile, R"({"isPad": true, "gone": null})");

    const std::unique_ptr<AppContext> started = composeAppContext(options);
    EXPECT_TRUE(started->preferences().getBool("isPad"));
    EXPECT_TRUE(localJsonSetAside(options.preferencesFile).isEmpty());
}
