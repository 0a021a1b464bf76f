#pragma once

#include <memory>

#include "lib_audio_record/media_engine.h"
#include "new/base/base_refresh_load_page.h"
#include "new/pages/task/comment_center_logic.h"

// The screen of "/task/commentCenter": the teachers' comments as white cards (title, text, the
// voice comment's player, time and teacher, and the strip to the commented work). It registers
// its logic while it exists.
class CommentCenterPage : public BaseRefreshLoadPage<CommentCenterLogic, ZelTestDuxueCommentsData> {
    Q_OBJECT
public:
    // `engines` makes the players of the voice comments.
    explicit CommentCenterPage(const ShellServices& services, MediaEngineFactory engines = {},
                               QWidget* parent = nullptr);
    ~CommentCenterPage() override;

protected:
    QWidget* onItem(int index, const ZelTestDuxueCommentsData& item) override;

private:
    QWidget* buildPositionStrip(const ZelTestDuxueCommentsData& item);

    MediaEngineFactory engines_;
    std::shared_ptr<CommentCenterLogic> registered_;
};
