#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include "entity/dye_word_pin.h"
#include "entity/wrong_word.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "page/exam/wrong_word_retest/wrong_word_result_pending_uploads.h"
#include "utils/clock.h"

// The retest result provider has no state of its own.
struct WrongWordResultModel {};

// The upload of a retest: the recording the test kept, the file of the words still wrong, the
// file of those the test before left, then the record for the maker's service. The record goes
// out only once every file that exists went up; until the service takes it the upload waits in
// the retry store and is sent again by the next upload attempt or the next start, oldest first.
// Uploads run one after another, so an entry is never sent twice at once.
class WrongWordResultProvider : public StateNotifier<WrongWordResultModel> {
public:
    static constexpr const char* kRetestPath = "nuvoPay/scores/retest.do";

    explicit WrongWordResultProvider(WrongWordResultModel initial,
                                     const Clock& clock = Clock::system());

    // Uploads the set once it has words still wrong, words the test before left and the id of
    // the test in its first remaining word; first sends what waits in the retry store.
    QCoro::Task<void> uploadWrongWords(WrongWord wrongWord);
    // The recording's public address, empty when there is none or it did not go up.
    static QCoro::Task<QString> uploadMp3File(WrongWord wrongWord, QString id);
    // The word file's public address, empty for no marks or when it did not go up.
    static QCoro::Task<QString> uploadJsonFile(std::vector<DyeWordPin> marks, bool isLast);
    // Sends every upload of the retry store once more; the number the service took. The start's
    // retry runs it.
    QCoro::Task<int> retryPendingUploads();

    static QString getOssWrongWordJsonFileName(const QString& id, bool isLast);
    static QString getOssWrongWordMp3FileName(const QString& id, const QString& extension);
    // {"wordResult": [the short form of each mark]}
    static QString getDwpListSimpleString(const std::vector<DyeWordPin>& marks);
    static nlohmann::ordered_json dwp2SimplifiedWord(const DyeWordPin& mark);

    // The test's kept recording, "<local data root>/<id>.<extension>"; none for an id that is
    // not one path component or an extension the recorder does not write.
    static std::optional<QString> recordingPath(const WrongWord& wrongWord, const QString& id);

private:
    // Shared with the upload in flight, which may outlive a replaced container.
    struct Queue {
        std::deque<WrongWordPendingUpload> waiting;
        bool draining = false;
    };

    // The upload of a set that passes the checks; none otherwise (logged).
    std::optional<WrongWordPendingUpload> pendingUploadOf(const WrongWord& wrongWord) const;
    static QCoro::Task<int> drain(std::shared_ptr<Queue> queue, bool retryStored);
    // Queued, sent, and out of the queue once the service took it.
    static QCoro::Task<bool> handIn(WrongWordPendingUpload upload);
    // A queued entry sent again; throws PendingUploadUnusable for one that cannot be read.
    static QCoro::Task<bool> retried(nlohmann::ordered_json entry);
    // Files then record; false leaves the upload in the retry store. Never throws.
    static QCoro::Task<bool> send(WrongWordPendingUpload upload);
    static QCoro::Task<bool> sendSteps(WrongWordPendingUpload upload);
    // The recording at `path` under the set's key; its public address, empty when it did not go
    // up.
    static QCoro::Task<QString> uploadRecording(WrongWord wrongWord, QString id, QString path);
    static QCoro::Task<bool> postRecord(nlohmann::ordered_json record);
    static nlohmann::ordered_json retestRecord(const WrongWordPendingUpload& upload,
                                               const QString& wordResult,
                                               const QString& lastWordResult);

    const Clock& clock_;
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

extern const Provider<WrongWordResultProvider> wrongWordResultProvider;
