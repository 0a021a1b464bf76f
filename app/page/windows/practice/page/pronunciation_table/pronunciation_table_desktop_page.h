#pragma once

#include <QPointer>

#include "base/desktop_base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "widget/scrollable_table/scrollable_table.h"

struct NormalExamServices;

// The desktop syllable table ("声韵母视频讲解"): a tapped initial or final opens its trainer,
// the title's link the trainer of the tones. The table opens with nothing highlighted.
class PronunciationTableDesktopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit PronunciationTableDesktopPage(const NormalExamServices& services,
                                           QWidget* parent = nullptr,
                                           MediaEnvironment media = MediaEnvironment::system());

    // The syllable table, of the courses' content.
    ScrollableTable* table() const { return table_; }
    QWidget* tonesLink() const { return tonesLink_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }

private:
    const NormalExamServices& services_;
    MediaEnvironment media_;
    QPointer<ScrollableTable> table_;
    QPointer<QWidget> tonesLink_;
};
