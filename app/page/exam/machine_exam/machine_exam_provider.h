#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QString>
#include <QStringList>

#include "entity/score_log.h"
#include "framework/global_providers.h"
#include "lib_base/route/route_resolver.h"
#include "new/model/machine_exam_stores.h"
#include "page/exam/machine_exam/machine_exam_test_lists.h"
#include "utils/lock_service.h"
#include "utils/score_result/exam_score_log.h"

class AppContext;
class RandomSource;

// The named arguments of `goTest`.
struct MachineExamGoTestOptions {
    std::optional<int> chapterIndex{};
    // Only logged.
    bool checkAvailable = true;
    bool isRealModeExam = false;
    bool isReplace = false;
    std::optional<int64_t> taskId{};
};

// The four parts of one paper, read together and published together.
struct MachineExamPaperContent {
    DyeWordPinList dyeWordPins;
    QString testWordString;
    DyeWordPinList dyeTermPins;
    QString testTermString;
    DyeWordPinList dyeArticlePins;
    QString showedArticle;
    QString article;
    QString testingArticle;
    QString articleTitle;
    QStringList article24Items;
    QStringList topic;
};

// The mock-exam entry: paper sources, counts, the choice and lock, the loaded paper and the
// learner's scores. Overlapping loads carry a token; a load overtaken by a later one drops
// its results.
class MachineExamProvider : public MachineExamStore {
public:
    MachineExamProvider();

    QCoro::Task<void> initData(std::optional<QString> region,
                               MachineExamInitOptions options) override;
    // Single-flight: a caller arriving while the load runs waits for the same load.
    QCoro::Task<void> initTestMachineVersion();
    QCoro::Task<void> changeChapter(int index) override;
    QCoro::Task<void> changeRegionChapter(QString label) override;
    void switchRandomChapterMode();
    QCoro::Task<void> checkWifiConnection();

    // Loads paper `index` of the file at `url` (the built-in paper when absent); false when a
    // later load overtook it and its content was dropped.
    QCoro::Task<bool> _loadChapter(int index, std::optional<QString> url,
                                   QString regionTestIndex = QString(), bool isDuXue = false);

    // One paper of the built-in set in the test pages' form; fails with std::out_of_range for
    // a paper the set does not hold.
    QCoro::Task<MachineExamTestLists> getTestData(int index);
    // Counts the default, organisation and regional papers. Single-flight: a caller arriving
    // while a count runs waits for that count. Never fails.
    QCoro::Task<void> preloadChapterList();
    // Counts again while no default paper was counted; whether default papers are there now.
    QCoro::Task<bool> reloadChapterListIfEmpty() override;
    // Loads organisation paper `index`, releasing the learner's lock.
    QCoro::Task<void> changeDuXUeChapter(int index) override;

    // Opens the test page for the fast or the full test of the loaded paper once the microphone
    // is allowed; in exam-room mode gives the exam-room test page to the caller instead.
    QCoro::Task<std::optional<PageBuilder>> goTest(bool isFastExam,
                                                   MachineExamGoTestOptions options = {});
    // Opens the test page for part `partIndex` (0 to 3) of the loaded paper alone.
    QCoro::Task<void> goSingleTest(int partIndex);

    void getPaperScoreAndCount(std::optional<int> index, bool isDuXue = false,
                               QString region = QString());
    void changeTabIndex(WrongTabIndex index);
    // Written in place: the mock test marks its start and its end without a rebuild.
    void markTestStarted(bool started) { mutableState().isTestStarted = started; }
    // Written in place when the exam room is entered and left.
    void markInRealModeExam(bool inRoom) { mutableState().isInRealModeExam = inRoom; }
    // Written in place by the paper view: the paper of the teacher task being sat, or none.
    void markTaskPaperIndex(std::optional<int> index) { mutableState().taskPaperIndex = index; }
    // A new empty log when the exam room starts, so that it holds that exam alone; states
    // copied before keep the old one.
    void replaceScoreLogs() {
        mutableState().scoreLogs = std::make_shared<std::vector<ScoreLog>>();
    }
    void replaceWordPartsInPlace(DyeWordPinList words, DyeWordPinList terms) override;
    QCoro::Task<void> getMachineExamScoreTotal();

    // Removes every parenthesised part and every "@"; with `keepYiBuModulationPinyin`, 一 and
    // 不 keep their last reading as numbered pinyin ("一(yi2)").
    static QString cleanText(const QString& text, bool keepYiBuModulationPinyin = false);

    // A paper item's passage as the test pages take it: no readings, no "@", no leading book
    // title, the written paragraph marks "#*" as line breaks, nothing from "节选自" on.
    static QString testDataPassage(const QString& item);
    // A paper item's topics, split at each written (not real) "\n".
    static QStringList testDataTopics(const QString& item);

    // The default papers offered: the organisation's `testMachineMaxCount`, else 200.
    static int maxDefaultCount();

    // Test seams: the chance behind random papers and the clock of the organisation address.
    void setRandomSource(const RandomSource* random);
    void setClock(std::function<int64_t()> nowMs);

private:
    struct VersionLoad {
        QFuture<void> done;
        std::shared_ptr<std::exception_ptr> error;
    };

    QCoro::Task<void> runVersionLoad(std::shared_ptr<QPromise<void>> promise,
                                     std::shared_ptr<std::exception_ptr> error);
    QCoro::Task<void> _loadTestMachineVersion();
    QCoro::Task<void> loadEntry(std::optional<QString> region, MachineExamInitOptions options,
                                uint64_t token);
    QCoro::Task<MachineExamPaperContent> readPaper(int index, std::optional<QString> url);
    QCoro::Task<void> getDyeWordPins(int index, std::optional<QString> url,
                                     MachineExamPaperContent& content);
    QCoro::Task<void> getDyeTermPins(int index, std::optional<QString> url,
                                     MachineExamPaperContent& content);
    QCoro::Task<void> initParagraph(int index, std::optional<QString> url,
                                    MachineExamPaperContent& content);
    QCoro::Task<void> getTopic(int index, std::optional<QString> url,
                               MachineExamPaperContent& content);
    void publishPaper(int index, const QString& regionTestIndex, bool isDuXue,
                      MachineExamPaperContent content);
    // A locked paper is let go without a rebuild; the stored flag follows.
    void releaseChapterLockInPlace();
    void publishLoadEnd(bool failed, std::optional<int> paperType = std::nullopt);
    QCoro::Task<void> runChapterListPreload(std::shared_ptr<QPromise<void>> promise);
    QCoro::Task<void> _preloadChapterList();
    QCoro::Task<bool> _reloadChapterList();

    static LockService lockService();

    std::optional<VersionLoad> versionLoad_;
    // The chapter-list count in flight.
    std::optional<QFuture<void>> chapterListLoad_;
    uint64_t initToken_ = 0;
    uint64_t chapterToken_ = 0;
    const RandomSource* random_;
    std::function<int64_t()> nowMs_;
};

extern const Provider<MachineExamProvider> machineExamProvider;

// The login's start of the paper count, which it does not wait for.
void startMachineExamChapterPreload();

// Installs the mock-exam state's log as where the context's score-log entries go.
void installMachineExamStateLog(AppContext& context);
