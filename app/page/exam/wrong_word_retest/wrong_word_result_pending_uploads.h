#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include <nlohmann/json.hpp>

#include "entity/wrong_word.h"
#include "utils/pending_upload_queue.h"

// A retest upload that did not complete: the set as the test left it, the id of that test and
// the time of the first attempt, which the record keeps on every retry.
struct WrongWordPendingUpload {
    QString id;
    int64_t timestamp = 0;
    WrongWord wrongWord;
    // The recording to send: its copy in the entry's work folder, or the test's own file when
    // it could not be kept; empty without one. The entry names the copy by its file name.
    QString recordingPath;

    nlohmann::ordered_json toJson() const;
    // Throws for an entry that is not an object of these fields or names a file outside its
    // work folder.
    static WrongWordPendingUpload fromJson(const nlohmann::ordered_json& json);
};

// The retest uploads whose files or record did not go up, kept in a small file beside the
// preferences so that they outlive the per-run database. A damaged file counts as empty.
class WrongWordResultPendingUploads {
public:
    // The queue of the installed context.
    WrongWordResultPendingUploads();

    const PendingUploadQueue& queue() const { return queue_; }
    std::vector<WrongWordPendingUpload> uploads() const;

private:
    PendingUploadQueue queue_;
};
