#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "new/base/base_refresh_load_controller.h"
#include "new/model/zel_test_duxue_comments_model.h"

class AppDatabase;
class AudioPlayerLogic;
struct ShellServices;

// The comment centre keeps nothing of its own.
struct CommentCenterState {};

// The teachers' comments on the learner's supervised-study work, a page at a time in the order
// the server gives them. Each shown voice comment's player is bound to its row, so that one
// voice plays at a time.
class CommentCenterLogic
    : public BaseRefreshLoadController<ZelTestDuxueCommentsData, ZelTestDuxueCommentsModel> {
public:
    // The position text that marks proposition speaking.
    static inline const QString kPropositionPosition = QStringLiteral("命题说话");

    CommentCenterLogic(const ShellServices& services, std::shared_ptr<CommentCenterState> state,
                       QVHttpManager& http = HttpManager::instance());

    const CommentCenterState& state() const { return *state_; }

    // Whether the comment shows the strip to the commented work, and whether that strip leads
    // to an attempt.
    static bool showsPosition(const ZelTestDuxueCommentsData& comment);
    static bool hasAttempt(const ZelTestDuxueCommentsData& comment);

    // Opens the commented attempt's result from the local database.
    void goToDetails(const ZelTestDuxueCommentsData& comment);
    // The player of the row `index`, made with its view.
    void bindPlayer(std::size_t index, std::weak_ptr<AudioPlayerLogic> player);
    // Pauses every playing voice but the row's.
    void clickPlayer(std::size_t index);

protected:
    QString onApi() const override { return QStringLiteral("nuvoPay/zelTestDuxueComments.do"); }
    void onResult(const ZelTestDuxueCommentsModel& result) override { addData(result.data); }

private:
    AppDatabase& database_;
    std::shared_ptr<CommentCenterState> state_;
    std::map<std::size_t, std::weak_ptr<AudioPlayerLogic>> players_;
};
