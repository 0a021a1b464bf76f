/*
 * Draws one card per attempt and passes a click to the logic by row index. The logic is registered
 * under a fixed tag, so a newer page can replace the entry while an older one still exists. Each
 * page therefore keeps its own pointer to tell whether the entry is still its own.
 */
#include "new/pages/mine/record/record_content_page.h"

#include "framework/controller_registry.h"
#include "lib_base/extension/container_box.h"
#include "lib_base/widgets/tap_target.h"
#include "widget/record_score_face.h"

RecordContentPage::RecordContentPage(const ShellServices& services, QWidget* parent)
    : BaseRefreshLoadPage(parent) {
    // A page opened again before the previous one is gone takes the tag over.
    ControllerRegistry& registry = ControllerRegistry::instance();
    registry.remove<RecordContentLogic>(kLogicTag);
    registered_ = registry.putPermanent(
        std::make_shared<RecordContentLogic>(services, std::make_shared<RecordContentState>()),
        kLogicTag);
}

RecordContentPage::~RecordContentPage() {
    ControllerRegistry& registry = ControllerRegistry::instance();
    // If a newer page has taken the tag, the lookup finds that page's logic and the entry stays.
    // Removing it unchecked would take the controller away from the page on show.
    if (registry.find<RecordContentLogic>(kLogicTag) == registered_) {
        registry.remove<RecordContentLogic>(kLogicTag);
    }
}

QWidget* RecordContentPage::onItem(int index, const DetailRecordsData& item) {
    RecordScoreFaceView face;
    face.badge = logic().getImagePath(item);
    face.score = item.baseScore;
    face.timeStamp = item.createTime;
    face.comment = item.comment.has_value();
    // The tag shows for any comment, the unread mark only for a count above zero.
    face.newComment = item.comment && item.comment->newComment > 0;
    face.timeTextSize = 13;
    QWidget* content = recordScoreFace(face);

    ContainerBox::Options card;
    card.margin = QMarginsF(16, 6, 16, 6);
    card.padding = QMarginsF(16, 12, 16, 12);
    card.decoration.color = Qt::white;
    card.decoration.borderRadius = BorderRadius::circular(12);
    auto* box = new ContainerBox(content, card);
    // The row holds the logic weakly: it does not prolong the logic's life, and a click after the
    // logic has gone does nothing.
    std::weak_ptr<RecordContentLogic> logic = registered_;
    auto* target = new TapTarget(box, [logic, index] {
        if (const auto held = logic.lock()) {
            held->toResult(std::size_t(index));
        }
    });
    target->setObjectName(QStringLiteral("recordRow"));
    return target;
}
