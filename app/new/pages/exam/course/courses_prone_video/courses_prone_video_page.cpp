/*
 * Shows a course's videos in a vertical pager, with a top bar laid over it and a course bar below.
 * The controller is registered before the base class is constructed; onBuild makes an empty layer
 * widget and subscribes to the state, and rebuild fills the layers at the first call that finds a
 * page controller. After that the pager reports page changes to the logic, while index, title and
 * speed picture come back from the state through listeners that update the labels. The destructor
 * takes things down in order: widgets first, then the controllers kept under each video's index.
 */
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "entity/online_parameters_model.h"
#include "framework/controller_registry.h"
#include "framework/get_extension.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/extension/widget_extension.h"
#include "lib_base/swiper/card_swiper.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "new/pages/exam/course/courses_prone/courses_prone_look.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_item.h"
#include "new/pages/exam/course/word_character_practice/word_character_practice_logic.h"

using SizeExtension::setWidth;

namespace {

constexpr qreal kBarHeight = 48;
constexpr qreal kTopHeight = 56;

// Uses the title of a default-constructed model when no online parameters are registered or their
// short texts are unset.
QString courseSelectionTitle() {
    const std::shared_ptr<OnlineParams> online =
        ControllerRegistry::instance().find<OnlineParams>();
    if (online && online->shortTextErrors.isSet()) {
        return online->shortTextErrors->courseSelectionAdvisoriesTitle;
    }
    return OnlineParametersShortTextErrorsModel().courseSelectionAdvisoriesTitle;
}

// The pager over the page and the course bar under it, with the top bar laid over the pager.
class PronePagerLayers : public QWidget {
public:
    // Doubles as the mark that the layers are built: rebuild returns early while it is set.
    QPointer<QWidget> pager;
    QWidget* top = nullptr;
    QWidget* bar = nullptr;

    // The bar keeps its own height and the pager gets the rest: at a height of 800 with a bar of
    // 48, the pager covers 0 to 752 and the bar 752 to 800. The top bar is not subtracted, since
    // it lies over the pager. No layout manages these children, so this has to run after they are
    // added as well as on each resize.
    void place() {
        const int barHigh = bar ? bar->height() : 0;
        if (pager) {
            pager->setGeometry(0, 0, width(), height() - barHigh);
        }
        if (bar) {
            bar->setGeometry(0, height() - barHigh, width(), barHigh);
        }
        if (top) {
            top->setGeometry(0, 0, width(), top->height());
            // The top bar shares its area with the pager, so it must be above it in the stacking
            // order to be seen and to get the taps.
            top->raise();
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }
};

// Runs before the base page looks the controller up; a page opened again replaces the entry of
// one still on its way out.
QWidget* registerPagerLogic(const CoursesServices& courses, QWidget* parent) {
    // Each page gets a fresh state. The parent is handed back unchanged so that the registration
    // can sit inside the base class's initializer.
    ControllerRegistry::instance().putOwned(std::make_shared<CoursesProneVideoLogic>(
        std::make_shared<CoursesProneVideoState>(), MediaScheduler::system(), courses.tasks,
        courses.preferences));
    return parent;
}

}  // namespace

// Bases are initialised before members, so services.courses is read here before services is moved
// into services_.
CoursesProneVideoPage::CoursesProneVideoPage(CoursesProneServices services, QWidget* parent)
    : BasePageLess<CoursesProneVideoLogic>(registerPagerLogic(services.courses, parent)),
      services_(std::move(services)) {}

// The items hold raw pointers to video controllers that the state owns, so the widgets have to go
// while the state still exists.
CoursesProneVideoPage::~CoursesProneVideoPage() {
    // The pages first, then the controllers of every video and its practice.
    delete layers_;
    // pager_ and top_ are QPointers and go null when their widgets are destroyed; layers_ is a
    // plain pointer and is reset by hand.
    layers_ = nullptr;
    ControllerRegistry& registry = ControllerRegistry::instance();
    // The tags are the page indexes as text, so three contents clear "0", "1" and "2". The count
    // is read from the state, which logic() must still provide here.
    for (int i = 0; i < int(state().courseContents.size()); ++i) {
        const QString tag = QString::number(i);
        registry.remove<WordCharacterPracticeLogic>(tag);
        registry.remove<CoursesProneVideoItemLogic>(tag);
        registry.remove<CoursesProneVideoItemState>(tag);
    }
    // A page opened again may have put its own logic into this slot by now; comparing the
    // addresses keeps the newer entry in place.
    if (registry.find<CoursesProneVideoLogic>().get() == &logic()) {
        registry.remove<CoursesProneVideoLogic>();
    }
}

CoursesProneVideoItem* CoursesProneVideoPage::currentItem() const {
    return pager_ ? qobject_cast<CoursesProneVideoItem*>(pager_->currentCard()) : nullptr;
}

QString CoursesProneVideoPage::courseBarText() const {
    return barText_ ? barText_->span().text : QString();
}

QWidget* CoursesProneVideoPage::onBuild() {
    auto* layers = new PronePagerLayers;
    layers->setObjectName(QStringLiteral("pronePager"));
    layers->setAttribute(Qt::WA_StyledBackground);
    layers->setStyleSheet(QStringLiteral("#pronePager { background: white; }"));
    layers_ = layers;
    // With layers_ as the context object, Qt drops the connection when the layers are deleted, so
    // rebuild is not called for widgets that are gone.
    connect(&logic(), &CoursesProneVideoLogic::updated, layers_, [this] { rebuild(); });
    state().index.ever(layers_, [this](int) { refreshBar(); });
    // This listener and the next can fire before rebuild has made their views, hence the null
    // checks. Nothing is lost, because buildTop reads the current title and speed picture from the
    // state.
    state().title.ever(layers_, [this](const QString& title) {
        if (title_) {
            TextSpan span = title_->span();
            span.text = title;
            title_->setSpan(std::move(span));
        }
    });
    state().speedImage.ever(layers_, [this](const QString& picture) {
        if (speedImage_) {
            speedImage_->setSource(proneImage(QStringLiteral("normal_exam/setting/") + picture));
        }
    });
    // Covers a page controller that is there already; without one this call returns at once and a
    // later updated() does the work.
    rebuild();
    return layers_;
}

void CoursesProneVideoPage::rebuild() {
    auto* layers = static_cast<PronePagerLayers*>(layers_);
    // Updates that come while the pager exists stop here, as another pass would stack a second
    // pager and second bars on the first.
    if (!state().pageController || layers->pager) {
        return;
    }
    layers->setStyleSheet(QStringLiteral("#pronePager { background: black; }"));
    CardSwiper::Options options;
    options.orientation = Qt::Vertical;
    options.itemCount = int(state().courseContents.size());
    options.index = state().index.value();
    // The callback given to the items holds the logic weakly, so an item does not keep it alive,
    // and a call that comes too late returns false.
    std::weak_ptr<CoursesProneVideoLogic> handle =
        ControllerRegistry::instance().find<CoursesProneVideoLogic>();
    options.itemBuilder = [this, handle](int i) -> QWidget* {
        const CoursesProneVideoState& shown = state();
        // With three videos, pages 0 and 1 are told that another follows and page 2 is not. Both
        // lists are read at the same index, and at() throws if controllerList is shorter than
        // courseContents.
        const bool last = i == int(shown.courseContents.size()) - 1;
        auto nextPage = [handle] {
            const auto logic = handle.lock();
            return logic && logic->next();
        };
        return new CoursesProneVideoItem(i, shown.controllerList.at(size_t(i)).get(),
                                         shown.courseContents.at(size_t(i)), !last, nextPage,
                                         services_);
    };
    options.onIndexChanged = [this](int page) { logic().pageChanged(page); };
    options.onTap = [](int page) {
        // The item's controller is looked up by its page number at each tap; a page without a
        // registered one ignores the tap.
        if (const auto item = ControllerRegistry::instance().find<CoursesProneVideoItemLogic>(
                QString::number(page))) {
            item->hideControls();
        }
    };
    pager_ = new CardSwiper(std::move(options), state().pageController.get(), layers);
    layers->pager = pager_;

    StringExtension::TextOptions barStyle;
    barStyle.bold = true;
    barStyle.color = QColor(Qt::white);
    // Starts empty and is filled by the refreshBar call below, which does nothing until barText_
    // exists.
    barText_ = StringExtension::toText(QString(), 14, barStyle);
    auto* barRow = new QWidget;
    barRow->setObjectName(QStringLiteral("proneCourseBarRow"));
    barRow->setAttribute(Qt::WA_StyledBackground);
    barRow->setStyleSheet(QStringLiteral("#proneCourseBarRow { background: #1F2526; }"));
    auto* row = new QHBoxLayout(barRow);
    row->setContentsMargins(pronePx(16), 0, pronePx(16), 0);
    row->setSpacing(pronePx(6));
    // This stretch and the one after the arrow share the free width, which keeps text and arrow
    // centred together.
    row->addStretch();
    row->addWidget(barText_, 0, Qt::AlignVCenter);
    ImageItem::Options unfold;
    unfold.width = setWidth(16);
    unfold.height = setWidth(16);
    unfold.color = QColor(Qt::white);
    // The back arrow turned to point up: the sheet opens upwards.
    row->addWidget(
        WidgetExtension(
            new ImageItem(proneImage(QStringLiteral("rkl/actionbar_ic_back_black")), unfold))
            .toTransformRotate(90));
    row->addStretch();
    // A tap handler cannot wait for the dialog's coroutine, so the task set takes ownership of it.
    bar_ = new TapTarget(
        barRow, [this] { services_.courses.tasks.start(logic().showCourseDialog()); }, layers);
    bar_->setObjectName(QStringLiteral("proneCourseBar"));
    bar_->setFixedHeight(pronePx(kBarHeight));
    layers->bar = bar_;
    refreshBar();

    // buildTop returns a widget without a parent; it joins the layers here and is then deleted
    // with them.
    layers->top = buildTop();
    layers->top->setParent(layers);
    top_ = layers->top;
    // Qt does not show children added to a parent that is already visible, so each piece is shown
    // explicitly.
    pager_->show();
    bar_->show();
    top_->show();
    // Adding children sends the layers no resize event, so the first geometry is set by hand.
    layers->place();
}

QWidget* CoursesProneVideoPage::buildTop() {
    BoxDecoration shade;
    shade.gradient = LinearGradient{{0, 0}, {0, 1}, {QColor(0, 0, 0, 0x66), QColor(0, 0, 0, 0)}};
    auto* top = new DecoratedBox(shade);
    top->setObjectName(QStringLiteral("proneTopBar"));
    top->setFixedHeight(pronePx(kTopHeight));
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(pronePx(12), 0, pronePx(12), 0);
    row->setSpacing(pronePx(8));

    ImageItem::Options white;
    white.width = setWidth(24);
    white.height = setWidth(24);
    white.color = QColor(Qt::white);
    back_ = new TapTarget(
        new ImageItem(proneImage(QStringLiteral("rkl/actionbar_ic_back_black")), white),
        [] { GetExtension::backAuto(); });
    back_->setObjectName(QStringLiteral("proneBack"));
    row->addWidget(back_);

    StringExtension::TextOptions titleStyle;
    titleStyle.bold = true;
    titleStyle.color = QColor(Qt::white);
    titleStyle.maxLines = 1;
    titleStyle.overflow = TextOverflow::ellipsis;
    title_ = StringExtension::toText(state().title.value(), 16, titleStyle);
    // Ignored lets the label become narrower than its text. With a stretch of 1 it takes the width
    // the two buttons leave, and a long title ends in an ellipsis instead of pushing the speed
    // button out.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(title_, 1, Qt::AlignVCenter);

    auto* speed = new QWidget;
    auto* speedRow = new QHBoxLayout(speed);
    speedRow->setContentsMargins(0, 0, 0, 0);
    speedRow->setSpacing(pronePx(2));
    speedRow->addWidget(
        new ImageItem(proneImage(QStringLiteral("normal_exam/setting/essayerror_ic_speed")),
                      setWidth(20), setWidth(20)));
    speedImage_ = new ImageItem(
        proneImage(QStringLiteral("normal_exam/setting/") + state().speedImage.value()),
        setWidth(32), setWidth(20));
    speedRow->addWidget(speedImage_);
    speed_ = new TapTarget(speed, [this] { logic().setSpeed(); });
    speed_->setObjectName(QStringLiteral("proneSpeed"));
    row->addWidget(speed_);
    return top;
}

void CoursesProneVideoPage::refreshBar() {
    if (!barText_) {
        return;
    }
    // Only the text of the copied span is replaced, so the size, weight and colour set at creation
    // stay.
    TextSpan span = barText_->span();
    // The index counts from 0 and the label from 1: index 2 of 10 contents reads （3/10） after the
    // title.
    span.text = courseSelectionTitle() + QStringLiteral("（") +
                QString::number(state().index.value() + 1) + QStringLiteral("/") +
                QString::number(state().courseContents.size()) + QStringLiteral("）");
    barText_->setSpan(std::move(span));
}
