/*
 * Builds the rows of the ranking and passes the learner's own figures on. The constructor
 * registers a logic and then gives its state the owner's callback, which
 * PointsRankingLogic::onResult calls before it adds the reply's students to the list. For each
 * student onItem sets place, avatar and details side by side and has pointsListRow wrap them.
 * Place and rounded corners follow from the row's index and the number of students held, so they
 * depend on the order in which the students were added.
 */
#include "page/windows/task/points_ranking_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/controller_registry.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/extension/widget_extension.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"
#include "new/utils/user_util.h"
#include "page/windows/task/points_list_row.h"
#include "theme/kx_theme.h"

namespace {

// The pictures are square and get both sides: a picture given its width alone is laid out
// before it loads, with no height.
constexpr int kRankingPlaceBox = 32;
constexpr qreal kRankingAvatarSide = 36;
constexpr QRgb kRankingPointColor = 0xFFFFA501;
constexpr qreal kRankingOwnTint = 0.1;

StringExtension::TextOptions rankingText(bool bold, const QColor& color) {
    StringExtension::TextOptions text;
    text.bold = bold;
    text.color = color;
    return text;
}

// The medal of the first three places, the place number below them.
QWidget* rankingPlace(int index) {
    auto* box = new QWidget();
    box->setFixedSize(kRankingPlaceBox, kRankingPlaceBox);
    auto* centre = new QHBoxLayout(box);
    centre->setContentsMargins(0, 0, 0, 0);
    // The index counts from 0 and the places from 1: index 0 to 2 give ranking_ic_list1 to
    // ranking_ic_list3, and index 3 gives the text "4".
    if (index < 3) {
        ImageUtilOptions medal;
        medal.width = kRankingPlaceBox;
        medal.height = kRankingPlaceBox;
        centre->addWidget(
            ImageUtil::image(QStringLiteral("task/ranking_ic_list%1").arg(index + 1), medal), 0,
            Qt::AlignCenter);
    } else {
        StringExtension::TextOptions number = rankingText(true, QColor(KXTheme::kBaseTextColor));
        number.fontFamily = QStringLiteral("DIN");
        centre->addWidget(StringExtension::toText(QString::number(index + 1), 16, number), 0,
                          Qt::AlignCenter);
    }
    return box;
}

// Only a web address is fetched; an empty, packaged or local path shows the default picture.
QWidget* rankingAvatar(const std::optional<QString>& address) {
    const QString source = address.value_or(QString());
    const bool web =
        source.startsWith(QLatin1String("https://")) || source.startsWith(QLatin1String("http://"));
    // A web address that contains assets/image counts as a packaged picture, so it too gets the
    // default. A missing address became the empty string above and fails the web test.
    if (!web || source.contains(QLatin1String("assets/image"))) {
        ImageUtilOptions portrait;
        portrait.width = kRankingAvatarSide;
        portrait.height = kRankingAvatarSide;
        return ImageUtil::image(QStringLiteral("mine/profile_img_headportrait"), portrait);
    }
    return WidgetExtension(ImageUtil::networkImage(source, BoxFit::fitWidth, kRankingAvatarSide,
                                                   kRankingAvatarSide))
        .toClipOval();
}

QWidget* rankingDetails(const DuXuePointsDataRankStudentList& item) {
    const QColor dark(KXTheme::kBaseTextColor);
    auto* details = new QWidget();
    auto* column = new QVBoxLayout(details);
    column->setContentsMargins(8, 0, 10, 0);
    column->setSpacing(0);

    auto* top = new QHBoxLayout();
    top->setSpacing(0);
    StringExtension::TextOptions name = rankingText(true, dark);
    name.maxLines = 1;
    name.overflow = TextOverflow::ellipsis;
    // The name alone has a stretch, so it takes the spare width and is cut with an ellipsis when
    // too long, while the points and their unit follow it at the right.
    top->addWidget(StringExtension::toText(pointsFieldText(item.studentName), 14, name), 1);
    top->addWidget(StringExtension::toText(pointsFieldText(item.point), 16,
                                           rankingText(true, QColor(kRankingPointColor))));
    top->addSpacing(2);
    top->addWidget(StringExtension::toText(QStringLiteral("积分"), 16, rankingText(false, dark)));
    column->addLayout(top);

    StringExtension::TextOptions className = rankingText(false, KXTheme::ff203d40With50());
    className.maxLines = 1;
    className.overflow = TextOverflow::ellipsis;
    column->addWidget(StringExtension::toText(
        QStringLiteral("班级：") + pointsFieldText(item.className), 11, className));
    return details;
}

}  // namespace

PointsRankingWidget::PointsRankingWidget(TaskSet& tasks, RankAndPoint onRankAndPoint,
                                         QWidget* parent)
    : BaseRefreshLoadLess(parent) {
    registered_ = ControllerRegistry::instance().putOwned(
        std::make_shared<PointsRankingLogic>(tasks, std::make_shared<PointsRankingState>()));
    // Set through the logic that putOwned returned. onResult tests the callback before calling it,
    // so an empty one is allowed.
    registered_->state().onData = std::move(onRankAndPoint);
}

PointsRankingWidget::~PointsRankingWidget() {
    ControllerRegistry::instance().removeOwned(registered_);
}

QWidget* PointsRankingWidget::onItem(int index, const DuXuePointsDataRankStudentList& item) {
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(rankingPlace(index));
    row->addSpacing(4);
    row->addWidget(rankingAvatar(item.onlineAvatar));
    row->addWidget(rankingDetails(item), 1);

    const QString ownId = UserUtil::user().userId;
    // The empty test comes first: without it, a user with no id could match students whose id is
    // also empty, and their rows would be tinted.
    const bool own = !ownId.isEmpty() && item.zelTestUserId == ownId;
    const QColor background =
        own ? KXTheme::withOpacity(KXTheme::kAccentColor, kRankingOwnTint) : QColor(Qt::white);
    // The count is what has been loaded so far, not the size of the whole ranking: with 15 held,
    // index 14 gets the bottom corners.
    return pointsListRow(content, QMarginsF(8, 12, 8, 12), background, index,
                         int(logic().dataList().size()));
}
