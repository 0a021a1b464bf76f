/*
 * Shows a course catalogue that is thrown away and built again whenever something that decides its
 * shape changes. Loading, tab taps and retries go to the chapter provider, whose listener calls
 * rebuild; a search stores its keyword and calls rebuild directly. There the current view key is
 * compared with the built one, and only a difference leads to new widgets. The search field is the
 * one widget that survives, so it has to move out of the old view before that view is deleted and
 * into the new one afterwards.
 */
#include "page/windows/practice/page/normal_exam/normal_exam_chapter/normal_exam_chapter_desk_top_page.h"

#include <utility>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/wrap_layout.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/exam/normal_exam/widget/normal_exam_chapter_expansion_tile.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_box.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Design sizes, each scaled with setWidth or setWidthPx where it is used.
constexpr qreal kChapterLoadHeight = 520;
constexpr qreal kChapterEmptySearchHeight = 480;
constexpr qreal kChapterIconSide = 85;
constexpr qreal kChapterInset = 17;
constexpr qreal kChapterTabGap = 9;

// Passing the owner installs the layout on it, so widgets added later become the owner's children.
// Qt's default margins and spacing are removed to let the content fill the owner.
QVBoxLayout* chapterColumn(QWidget* owner) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

}  // namespace

// A title "A" with the subtitle "B" reads "A（B）". Missing texts count as empty, so the brackets
// depend on the subtitle alone.
QString normalExamCourseTabLabel(const NormalExamCourseDetailEntity& detail) {
    const QString title = detail.tabTitle.value_or(QString());
    const QString subtitle = detail.tabSubTitle.value_or(QString());
    return subtitle.isEmpty() ? title
                              : title + QStringLiteral("（") + subtitle + QStringLiteral("）");
}

// Missing chapters, contents and names count as empty. An empty keyword is contained in every name
// and would count all lessons, so loadedView tests for a keyword before it relies on a count of 0.
int normalExamMatchingContentCount(const NormalExamCourseDetailEntity& detail,
                                   const QString& keyword) {
    int count = 0;
    for (const NormalExamCourseChapterEntity& chapter :
         detail.chapters.value_or(std::vector<NormalExamCourseChapterEntity>())) {
        for (const NormalExamCourseContentEntity& content :
             chapter.contents.value_or(std::vector<NormalExamCourseContentEntity>())) {
            if (content.contentName.value_or(QString()).contains(keyword, Qt::CaseSensitive)) {
                ++count;
            }
        }
    }
    return count;
}

// The services are kept as a reference, and a pointer to their delays goes into each load view, so
// they must outlive this widget.
NormalExamChapterState::NormalExamChapterState(NormalExamChapterDeskTopPageArgs args,
                                               const NormalExamServices& services, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      provider_(globalProvider().readNotifier(normalExamChapterProvider)) {
    QPointer<NormalExamChapterState> self(this);
    listener_ =
        provider_.addListener([self](const NormalExamChapterModel&, const NormalExamChapterModel&) {
            if (self) {
                self->rebuild();
            }
        });
    // Created once and hidden, as it has no place in a layout yet; buildSearchBox puts it into the
    // banner.
    searchField_ = new QLineEdit(this);
    searchField_->setObjectName(QStringLiteral("chapterSearchField"));
    searchField_->setPlaceholderText(QStringLiteral("请输入标题/作者"));
    searchField_->hide();
}

NormalExamChapterState::~NormalExamChapterState() {
    // The provider is not owned by this widget and can go on notifying after it is gone, so the
    // registration is withdrawn here.
    provider_.removeListener(listener_);
}

// Loading wins over an error: a model with both set shows the loading state, so a retry is not
// covered by the failure before it.
DesktopLoadStatus NormalExamChapterState::statusOf(const NormalExamChapterModel& model) {
    if (model.isLoading) {
        return DesktopLoadStatus::loading;
    }
    return model.loadError ? DesktopLoadStatus::error : DesktopLoadStatus::success;
}

// Typing alone changes nothing; the keyword takes effect here. Applying "abc" and then " abc "
// builds once, as both trim to the same view key.
void NormalExamChapterState::search() {
    searchKeyword_ = searchField_ ? searchField_->text().trimmed() : QString();
    rebuild();
}

QWidget* NormalExamChapterState::buildUI() {
    auto* host = new QWidget;
    // The column must be set before rebuild, which returns at once without it. Notifications and
    // searches that come earlier are therefore not drawn, but their state is picked up by this
    // first build, for which builtKey_ is still empty.
    host_ = chapterColumn(host);
    rebuild();
    return host;
}

void NormalExamChapterState::initStateAsync() {
    loadCourse();
}

// Starts the load without waiting for it; the result reaches the page through the provider's
// listener. The error view's retry runs the same load.
void NormalExamChapterState::loadCourse() {
    services_.tasks.start(
        provider_.getChapterList(args_.courseId, args_.isSchoolCustom, /*showLoading=*/false));
}

// A model change that leaves these values alone keeps the widgets as they are. Whatever new state
// the page itself should react to has to be added here, or rebuild will skip it. The status must
// stay first, because rebuild reads it by position.
NormalExamChapterState::ViewKey NormalExamChapterState::viewKey() const {
    const NormalExamChapterModel& model = provider_.state();
    return {statusOf(model), model.selectedCourseDetailIndex, model.courseDetailList.size(),
            searchKeyword_};
}

void NormalExamChapterState::rebuild() {
    if (!host_) {
        return;
    }
    const ViewKey key = viewKey();
    if (builtKey_ == key) {
        return;
    }
    builtKey_ = key;
    // The search field outlives the build; the old build goes on the next turn, as the tap that
    // rebuilt the page may be inside it.
    searchField_->setParent(this);
    // The field stays hidden in the loading and error states, which have no banner; buildSearchBox
    // shows it again.
    searchField_->hide();
    if (view_) {
        // deleteLater leaves the old view alive until control returns to the event loop. Taking it
        // out of the column and hiding it keeps it from sharing the space with the new view
        // meanwhile.
        host_->removeWidget(view_);
        view_->hide();
        view_->deleteLater();
    }
    // The old widgets still exist at this point, so the QPointers would not be null by themselves.
    // Without the reset, a part that the new build leaves out, such as the tabs, would still be
    // reported as shown.
    banner_ = courseIcon_ = courseTabs_ = chapterTiles_ = emptySearch_ = nullptr;
    const DesktopLoadStatus status = std::get<0>(key);
    DesktopLoadStateView::Options options;
    options.status = status;
    options.height = setWidth(kChapterLoadHeight);
    options.scheduler = &services_.delays;
    QPointer<NormalExamChapterState> self(this);
    options.onRetry = [self] {
        if (self) {
            self->loadCourse();
        }
    };
    // The course content is built only on success; the other states get an empty widget as the
    // child.
    loadView_ = new DesktopLoadStateView(
        options, status == DesktopLoadStatus::success ? loadedView() : new QWidget);
    view_ = loadView_;
    host_->addWidget(view_);
}

QWidget* NormalExamChapterState::loadedView() {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(setWidth(9));
    auto* card = new DecoratedBox(look);
    auto* column = new QVBoxLayout(card);
    const int inset = setWidthPx(kChapterInset);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(setWidthPx(14));
    column->addWidget(buildBanner());
    // With a single variant there is nothing to choose, so the tabs are left out and courseTabs_
    // stays null.
    if (provider_.state().courseDetailList.size() >= 2) {
        column->addWidget(buildCourseTabs());
    }
    const NormalExamCourseDetailEntity& detail = provider_.state().courseDetailEntity;
    // The empty view answers a search without hits. A course without lessons and without a keyword
    // still gets the chapter tiles.
    if (!searchKeyword_.isEmpty() && normalExamMatchingContentCount(detail, searchKeyword_) == 0) {
        column->addWidget(buildEmptySearch());
    } else {
        chapterTiles_ = normalExamChapterExpansionTile(services_.preferences, args_.courseType,
                                                       args_.isSchoolCustom, searchKeyword_);
        column->addWidget(chapterTiles_);
    }
    column->addStretch(1);
    return card;
}

QWidget* NormalExamChapterState::buildBanner() {
    const NormalExamCourseDetailEntity& detail = provider_.state().courseDetailEntity;
    banner_ = new QWidget;
    banner_->setObjectName(QStringLiteral("chapterBanner"));
    auto* row = new QHBoxLayout(banner_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(14));
    const QString icon = detail.courseIcon.value_or(QString());
    // Without an icon address courseIcon_ stays null and the texts take the whole row.
    if (!icon.isEmpty()) {
        ImageItem::Options iconLook;
        iconLook.width = setWidth(kChapterIconSide);
        iconLook.height = setWidth(kChapterIconSide);
        iconLook.radius = 6;
        iconLook.fit = BoxFit::cover;
        courseIcon_ = new ImageItem(icon, iconLook);
        row->addWidget(courseIcon_, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(setWidthPx(8));
    texts->addWidget(CustomText::styled(detail.title.value_or(QString()),
                                        font_config::kMediumWeight, 17, KXTheme::kBaseTextColor));
    CustomText::Options description;
    // The colour is in ARGB order: the leading BF is 191 of 255, about 75 percent opaque.
    description.color = QColor::fromRgba(0xBF203D40);
    description.softWrap = true;
    description.ellipsis = false;
    description.height = 1.3;
    texts->addWidget(new CustomText(detail.description.value_or(QString()),
                                    font_config::textStyle(font_config::kNormalWeight, 12),
                                    description));
    texts->addWidget(buildSearchBox(), 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    return banner_;
}

// Adding the field to this row makes the box its parent, so from here on the field would be
// deleted with the view. That is why rebuild takes it back before it drops the old one.
QWidget* NormalExamChapterState::buildSearchBox() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(8));
    searchField_->setFixedSize(setWidthPx(230), setWidthPx(32));
    searchField_->setFont(font_config::font({},
                                            font_config::textStyle(font_config::kNormalWeight, 12)
                                                .value(font_config::kFontSizeKey)
                                                .toReal(),
                                            font_config::kNormalWeight));
    searchField_->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; color: #203D40; border: 1px solid "
                       "#E1E4E6; border-radius: %1px; padding: 0 %2px; }")
            .arg(setWidthPx(4))
            .arg(setWidthPx(8)));
    row->addWidget(searchField_);
    // The field was hidden explicitly, and Qt does not show such a widget together with its
    // parent.
    searchField_->show();
    auto* label =
        CustomText::styled(QStringLiteral("搜索"), font_config::kNormalWeight, 12, 0xFFFFFFFF);
    auto* face =
        new DesktopBox(label, 4, QColor::fromRgba(KXTheme::kAccentColor), std::nullopt,
                       QMargins(setWidthPx(14), setWidthPx(6), setWidthPx(14), setWidthPx(6)));
    QPointer<NormalExamChapterState> self(this);
    QWidget* button = onCustomClick(face, [self] {
        if (self) {
            self->search();
        }
    });
    button->setObjectName(QStringLiteral("chapterSearchButton"));
    row->addWidget(button);
    return box;
}

// Builds one tab per variant in the order of the model's list, so the loop index is also the index
// given to the provider.
QWidget* NormalExamChapterState::buildCourseTabs() {
    const NormalExamChapterModel& model = provider_.state();
    courseTabs_ = new QWidget;
    courseTabs_->setObjectName(QStringLiteral("chapterCourseTabs"));
    auto* wrap =
        new WrapLayout(setWidthPx(kChapterTabGap), setWidthPx(kChapterTabGap), courseTabs_);
    wrap->setContentsMargins(0, 0, 0, 0);
    NormalExamChapterProvider& provider = provider_;
    for (int i = 0; i < int(model.courseDetailList.size()); ++i) {
        const bool selected = i == model.selectedCourseDetailIndex;
        auto* text = CustomText::styled(normalExamCourseTabLabel(model.courseDetailList[size_t(i)]),
                                        font_config::kNormalWeight, 11,
                                        selected ? 0xFFFFFFFF : KXTheme::kBaseTextColor);
        const QMargins padding(setWidthPx(14), setWidthPx(5), setWidthPx(14), setWidthPx(5));
        auto* face = selected
                         ? new DesktopBox(text, 4, QColor::fromRgba(KXTheme::kAccentColor),
                                          std::nullopt, padding)
                         : new DesktopBox(text, 4, Qt::white, KXTheme::ff203d40With25(), padding);
        // The handler needs only the provider, not this widget. A changed selection comes back
        // through the listener and changes the view key, which replaces this tab while its own tap
        // may still be running.
        QWidget* tab = onCustomClick(face, [&provider, i] { provider.switchCourseDetail(i); });
        tab->setObjectName(QStringLiteral("chapterCourseTab"));
        wrap->addWidget(tab);
    }
    return courseTabs_;
}

// The stretches above and below centre the picture and text within the fixed height.
QWidget* NormalExamChapterState::buildEmptySearch() {
    emptySearch_ = new QWidget;
    emptySearch_->setObjectName(QStringLiteral("chapterEmptySearch"));
    emptySearch_->setFixedHeight(setWidthPx(kChapterEmptySearchHeight));
    auto* column = chapterColumn(emptySearch_);
    column->addStretch(1);
    column->addWidget(new ImageItem(QStringLiteral("assets/image/windows/pctest_img_notask@2x.png"),
                                    setWidth(130), setWidth(100)),
                      0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(8));
    column->addWidget(CustomText::styled(QStringLiteral("暂无相关内容"), font_config::kNormalWeight,
                                         12, 0x80203D40),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
    return emptySearch_;
}

// The state is created without a parent; adding it to the page's layout makes the page its owner.
NormalExamChapterDeskTopPage::NormalExamChapterDeskTopPage(NormalExamChapterDeskTopPageArgs args,
                                                           const NormalExamServices& services,
                                                           QWidget* parent)
    : QWidget(parent), state_(new NormalExamChapterState(std::move(args), services)) {
    chapterColumn(this)->addWidget(state_);
}
