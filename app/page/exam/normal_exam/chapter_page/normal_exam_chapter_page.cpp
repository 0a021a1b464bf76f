/*
 * Shows one course as a banner above its chapter tiles, all inside one scroll view. The
 * constructor subscribes to the shared chapter provider and then starts the load; buildUI creates
 * the fixed frame once, and each state change goes through rebuild, which replaces just the banner
 * and the floating course button. That button lies in no layout, so it is placed by hand after
 * each rebuild and whenever the body is resized.
 */
#include "page/exam/normal_exam/chapter_page/normal_exam_chapter_page.h"

#include <utility>

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/widget/normal_exam_chapter_expansion_tile.h"
#include "widget/course/prone_course_button.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kNecBannerColor = 0xFF545F71;
constexpr qreal kNecBannerHeight = 120;
constexpr qreal kNecIconSide = 100;
constexpr qreal kNecIconRadius = 16;
constexpr qreal kNecListRadius = 16;

// Rounds the scaled length to whole pixels, which Qt's margins, spacings and fixed heights take;
// corner radii and icon sides use the unrounded value.
int necPx(qreal design) {
    return qRound(setWidth(design));
}

// `wrap` picks one of two looks: several lines at line height 1.3, used for the description, or a
// single line cut with an ellipsis, used for the title.
CustomText* necBannerText(const QString& text, int weight, qreal size, bool wrap) {
    CustomText::Options look;
    look.color = Qt::white;
    look.softWrap = wrap;
    look.ellipsis = !wrap;
    if (wrap) {
        look.height = 1.3;
    }
    return new CustomText(text, font_config::textStyle(weight, size), look);
}

// A plain QWidget does not paint its palette's window colour unless autoFillBackground is on, so
// both are set. Returns the same box so that it can be used inside an expression.
QWidget* necFilled(QWidget* box, QRgb color) {
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(color));
    box->setPalette(palette);
    return box;
}

}  // namespace

NormalExamChapterPage::NormalExamChapterPage(TaskSet& tasks, const SpUtil& preferences,
                                             QString courseId, int64_t textType, QWidget* parent)
    : BasePageStateFit(parent),
      courseId_(std::move(courseId)),
      preferences_(preferences),
      textType_(textType),
      provider_(globalProvider().readNotifier(normalExamChapterProvider)) {
    // Registered before the load starts, so that no state change of the load is missed. Changes
    // that come before buildUI find body_ null and rebuild ignores them.
    listener_ = provider_.addListener(
        [this](const NormalExamChapterModel&, const NormalExamChapterModel&) { rebuild(); });
    tasks.start(provider_.getChapterList(courseId_));
}

NormalExamChapterPage::~NormalExamChapterPage() {
    // The provider is shared and not owned by the page, while the callback holds `this`; left
    // registered, it would call into a destroyed page.
    provider_.removeListener(listener_);
}

QColor NormalExamChapterPage::backgroundColor() const {
    return QColor::fromRgba(kNecBannerColor);
}

// Builds the parts that stay for the life of the page. The tiles are created here once and are not
// touched by rebuild.
QWidget* NormalExamChapterPage::buildUI() {
    body_ = necFilled(new QWidget, 0xFFFFFFFF);
    auto* bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(0, 0, 0, necPx(10));

    // Dark behind the list's rounded top corners; white below the list.
    BoxDecoration backdrop;
    backdrop.color = QColor::fromRgba(kNecBannerColor);
    auto* column = new DecoratedBox(backdrop);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    // An own layout for the banner, so that a replacement lands above the list again instead of
    // being appended below it.
    bannerHolder_ = new QVBoxLayout;
    columnLayout->addLayout(bannerHolder_);
    BoxDecoration listLook;
    listLook.color = Qt::white;
    listLook.borderRadius = {setWidth(kNecListRadius), setWidth(kNecListRadius), 0, 0};
    auto* list = new DecoratedBox(listLook);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, necPx(kNecListRadius), 0, 0);
    listLayout->addWidget(normalExamChapterExpansionTile(preferences_, textType_));
    columnLayout->addWidget(list, 1);
    bodyLayout->addWidget(new KXScrollView(column));

    // The floating button is a free child of body_, so no layout moves it; the filter reports each
    // resize of body_ to place it again.
    body_->installEventFilter(this);
    // Fills the banner from whatever the provider holds now, since a state change may have come
    // before body_ existed.
    rebuild();
    return body_;
}

// Replaces the banner and the button with new ones made from the current state. It may run any
// number of times; before buildUI it does nothing.
void NormalExamChapterPage::rebuild() {
    if (!body_) {
        return;
    }
    if (banner_) {
        // deleteLater takes effect only back in the event loop. Until then the old banner would
        // still take up room in the layout beside the new one, so it is hidden at once.
        banner_->hide();
        banner_->deleteLater();
    }
    banner_ = buildBanner();
    bannerHolder_->addWidget(banner_);
    if (proneCourseButton_) {
        // Removed even if the new state offers no such course, so a button from an earlier state
        // does not stay on the page.
        proneCourseButton_->hide();
        proneCourseButton_->deleteLater();
    }
    if (provider_.state().courseDetailEntity.showYCCourse == u"1") {
        // The leading :: reaches the free function; inside the class the plain name would find the
        // accessor of the same name.
        proneCourseButton_ =
            ::proneCourseButton(provider_.state().courseDetailEntity.ycCourseBg, courseId_);
        // Setting a parent hides a widget, so show must come after it. Placing comes before show
        // to avoid a flash at the wrong spot, and raise puts the button above the scroll view.
        proneCourseButton_->setParent(body_);
        placeProneCourseButton();
        proneCourseButton_->show();
        proneCourseButton_->raise();
    }
}

// Builds a new banner from the provider's course and stores its icon in courseIcon_. Absent texts
// become empty ones, so the banner keeps its fixed height and can be shown before the course has
// loaded.
QWidget* NormalExamChapterPage::buildBanner() {
    const NormalExamCourseDetailEntity& course = provider_.state().courseDetailEntity;
    auto* banner = necFilled(new QWidget, kNecBannerColor);
    banner->setObjectName(QStringLiteral("courseBanner"));
    banner->setFixedHeight(necPx(kNecBannerHeight));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(0, necPx(4), 0, 0);
    row->setSpacing(0);
    // The old icon lives until its banner is really deleted, so the pointer is cleared by hand;
    // otherwise a course without an icon would still report the previous one.
    courseIcon_ = nullptr;
    const QString icon = course.courseIcon.value_or(QString());
    if (!icon.isEmpty()) {
        ImageItem::Options look;
        look.width = setWidth(kNecIconSide);
        look.height = setWidth(kNecIconSide);
        look.radius = kNecIconRadius;
        look.fit = BoxFit::cover;
        // The click handler is deliberately empty here: tapping the icon runs no action of this
        // page.
        courseIcon_ = onCustomClick(new ImageItem(icon, look), [] {});
        courseIcon_->setObjectName(QStringLiteral("courseIcon"));
        auto* iconBox = new QVBoxLayout;
        iconBox->setContentsMargins(necPx(16), 0, necPx(12), necPx(16));
        iconBox->addWidget(courseIcon_);
        row->addLayout(iconBox);
    }
    auto* texts = new QVBoxLayout;
    // With an icon, its box already leaves 16 on the left and 12 before the texts, so the texts
    // add nothing; without one they need the 16 themselves.
    texts->setContentsMargins(icon.isEmpty() ? necPx(16) : 0, necPx(4), necPx(20), 0);
    texts->setSpacing(0);
    texts->addWidget(
        necBannerText(course.title.value_or(QString()), font_config::kMediumWeight, 16, false));
    texts->addSpacing(necPx(9));
    texts->addWidget(necBannerText(course.description.value_or(QString()),
                                   font_config::kNormalWeight, 14, true));
    // Takes up the spare height, so that a short title and description stay at the top of the
    // banner.
    texts->addStretch(1);
    row->addLayout(texts, 1);
    return banner;
}

// Places the button relative to the size of body_, its parent; without a button it does nothing.
void NormalExamChapterPage::placeProneCourseButton() {
    if (proneCourseButton_) {
        ::placeProneCourseButton(proneCourseButton_, body_->size());
    }
}

// Only reacts to the resize and never consumes it: the event goes on to the base class, so body_
// still lays out its children.
bool NormalExamChapterPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::Resize) {
        placeProneCourseButton();
    }
    return BasePageStateFit::eventFilter(watched, event);
}
