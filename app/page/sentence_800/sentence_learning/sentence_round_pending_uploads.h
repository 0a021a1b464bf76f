#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "network/sentence_800/sentence_models.h"
#include "utils/pending_upload_queue.h"

// A handed-in round waiting for its upload: the finished-round request, its two addresses
// filled once the files are up, and whether its merged recording lies in the entry's work
// folder beside the summary file. Until its readings are joined, the round's results instead,
// each with its reading kept in that folder, so that the join can be done again.
struct SentenceRoundPendingUpload {
    sentence800::SentencePracticeFinishRequest request;
    bool recorded = false;
    std::optional<std::vector<sentence800::SentencePracticeSentenceResult>> unjoined;

    // Each reading as the name of its file in the work folder.
    nlohmann::ordered_json toJson() const;
    // Throws for an entry that is not an object of these fields, or whose readings are not
    // files of its work folder.
    static SentenceRoundPendingUpload fromJson(const nlohmann::ordered_json& json);
};

// The rounds whose upload has not completed, kept in a small file beside the preferences so
// that a later start hands them in; each round's files in its entry's work folder.
class SentenceRoundPendingUploads {
public:
    // The queue of the installed context.
    static PendingUploadQueue queue();
    static std::vector<SentenceRoundPendingUpload> uploads();
};
