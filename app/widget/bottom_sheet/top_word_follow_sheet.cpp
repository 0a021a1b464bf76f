/*
 * Lets the user set loop mode and speed for reading word lists, with the shared
 * articleReadingStore() as the one source of what the tiles show. A tap changes the store and
 * leaves the tiles alone; the listener registered in the constructor then calls refresh(), which
 * redraws both tiles from the model. Speed steps are also written to the preferences before they
 * reach the store. show() wraps the panel in a top sheet and holds the page's setting status true
 * until that sheet has closed.
 */
#include "widget/bottom_sheet/top_word_follow_sheet.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/vodu_vodez.h"
#include "lib_base/controls_services.h"
#include "lib_base/sheet/base_top_modal_sheet.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/base/article_reading_store.h"
#include "utils/clog.h"
#include "widget/bottom_sheet/top_article_reading_sheet.h"

ERSetting::ERSetting(TaskSet& tasks, SpUtil& preferences, std::function<void()> onConfirm,
                     QWidget* parent)
    : QWidget(parent), onConfirm_(std::move(onConfirm)), provider_(articleReadingStore()) {
    setObjectName(QStringLiteral("erSetting"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(reading_setting::panelStyle(QStringLiteral("erSetting"), false));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto* controls = new QHBoxLayout;
    loop_ = new ReadingSettingTile;
    controls->addWidget(reading_setting::tappable(loop_,
                                                  [this] {
                                                      // Read before the toggle, because the toast needs
                                                      // the mode being left, not the new one.
                                                      const bool single =
                                                          provider_.state().loopSingleWordWord;
                                                      provider_.toggleLoopSingleWordWord(!single);
                                                      reading_setting::toastLoopChange(single);
                                                  }),
                        1);
    speed_ = new ReadingSettingTile;
    // The tap handler keeps `preferences` by reference, so that object has to outlive the panel.
    controls->addWidget(reading_setting::tappable(
                            speed_,
                            [this, &preferences] {
                                // Steps from the model's speed: 2.0 leads to 0.75 and 0.75 back to
                                // 1.0, while a custom 1.25 is no step and also leads to 1.0.
                                const double next =
                                    nextArticleReadingSpeed(provider_.state().speedValueWithWords);
                                preferences.putDouble(PreferenceKeys::wordsReadingSpeed2, next);
                                provider_.setWordsSpeed(next);
                            }),
                        1);
    layout->addWidget(reading_setting::card(controls));

    customSpeed_ =
        new ArticleReadingCustomSpeedRow(preferences, PreferenceKeys::wordsReadingSpeed2,
                                         [this](double speed) { provider_.setWordsSpeed(speed); });
    reading_setting::addSpeedAndVolume(*layout, customSpeed_, tasks);
    // Takes the member onConfirm_, since the parameter of nearly the same name was moved from in
    // the initializer list and may be empty by now.
    layout->addWidget(reading_setting::resetConfirmRow(
        [this] { provider_.resetSettingsWordWord(); }, onConfirm_, &reset_, &confirm_));
    // Registered once loop_ and speed_ exist, because refresh() dereferences both without a check.
    listener_ = provider_.addListener(
        [this](const ArticleReadingModel&, const ArticleReadingModel&) { refresh(); });
    // Fills the tiles with the present state, so they need not wait for a first change.
    refresh();
}

ERSetting::~ERSetting() {
    // The listener captured `this`; left in the store, it would call refresh() on a destroyed
    // panel.
    provider_.removeListener(listener_);
}

// Gives 1 for a model speed of 1.5 and -1 for a custom 1.25, so check the result before using it
// as an array index.
int ERSetting::getSpeedIndex() const {
    return articleReadingSpeedIndex(provider_.state().speedValueWithWords);
}

void ERSetting::refresh() {
    const ArticleReadingModel& model = provider_.state();
    reading_setting::showLoop(*loop_, model.loopSingleWordWord);
    reading_setting::showSpeed(*speed_, model.speedValueWithWords);
}

namespace TopWordFollowSheet {

QFuture<void> show(const ControlsServices& services, QWidget* context) {
    // The continuation below keeps this reference, so the calls it refers to must stay alive until
    // the sheet has closed, well after show() has returned.
    const WordFollowCalls& wordFollow = services.wordFollow;
    wordFollow.setSettingStatus(true);
    return showTopModalSheet(
               context, new ERSetting(services.tasks, services.preferences, [] { ones().back(); }),
               SizeExtension::setWidth(110))
        .then([&wordFollow] {
            wordFollow.setSettingStatus(false);
            clog(QStringLiteral("setting to ") + (wordFollow.isExpandedSetting()
                                                      ? QStringLiteral("true")
                                                      : QStringLiteral("false")));
        });
}

}  // namespace TopWordFollowSheet
