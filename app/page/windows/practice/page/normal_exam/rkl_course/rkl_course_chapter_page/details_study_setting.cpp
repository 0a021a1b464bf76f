/*
 * Lays out the settings panel and sends its clicks out through the callbacks in actions_. A click
 * changes nothing here by itself; the panel is redrawn when showValues is called with the
 * resulting values. The constructor sets no picture or title on the tiles and leaves the font
 * holders empty, so showValues has to run once before the panel shows the current settings.
 */
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_study_setting.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_study_rules.h"
#include "theme/kx_theme.h"
#include "widget/bottom_sheet/top_article_reading_sheet.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

namespace {

constexpr QRgb kStudyFontTrack = 0xFFF0F3F5;
constexpr qreal kStudySettingWidth = 300;
constexpr qreal kStudyFontPartHeight = 30;

}  // namespace

// The callbacks are called without a check, so all five must be set; an empty std::function would
// throw at the click.
DetailsStudySetting::DetailsStudySetting(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    // The name has to be set before panelStyle is called, because the style is built from
    // objectName().
    setObjectName(QStringLiteral("detailsStudySetting"));
    // A QWidget subclass without its own paintEvent needs this attribute to draw a style sheet
    // background.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(reading_setting::panelStyle(objectName(), false));
    setFixedWidth(desktopLength(kStudySettingWidth));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* faces = new QHBoxLayout;
    loop_ = new ReadingSettingTile;
    faces->addWidget(reading_setting::tappable(loop_, [this] { actions_.toggleLoop(); }), 1);
    speed_ = new ReadingSettingTile;
    faces->addWidget(reading_setting::tappable(speed_, [this] { actions_.changeSpeed(); }), 1);
    column->addWidget(reading_setting::card(faces));
    column->addWidget(fontRow());
    column->addWidget(reading_setting::resetConfirmRow(
        [this] { actions_.reset(); }, [this] { actions_.confirm(); }, &reset_, &confirm_));
}

QWidget* DetailsStudySetting::fontRow() {
    auto* line = new QHBoxLayout;
    line->addWidget(CustomText::styled(QStringLiteral("字体"), font_config::kNormalWeight, 13,
                                       KXTheme::kBaseTextColor),
                    0, Qt::AlignVCenter);
    line->addSpacing(12);
    BoxDecoration look;
    look.color = QColor::fromRgba(kStudyFontTrack);
    look.borderRadius = BorderRadius::circular(desktopLength(kStudyFontPartHeight) / 2.0);
    auto* track = new DecoratedBox(look);
    auto* parts = new QHBoxLayout(track);
    parts->setContentsMargins(2, 2, 2, 2);
    parts->setSpacing(0);
    // The click is attached to the holder and not to the face inside it, so showValues can swap
    // faces without connecting anything again. The index is captured by value because the loop
    // variable is gone when the click comes.
    for (int64_t index = 0; index < static_cast<int64_t>(kFontLabels.size()); ++index) {
        auto* holder = new QWidget;
        holder->setObjectName(QStringLiteral("fontPart%1").arg(index));
        // The layout installs itself on the holder, which owns it from then on; the next line and
        // showValues reach it through layout().
        new QHBoxLayout(holder);
        holder->layout()->setContentsMargins(0, 0, 0, 0);
        fontParts_[static_cast<size_t>(index)] = holder;
        parts->addWidget(onCustomClick(holder, [this, index] { actions_.chooseFont(index); }), 1);
    }
    line->addWidget(track, 1);
    return reading_setting::card(line);
}

QWidget* DetailsStudySetting::_buildTabItem(int64_t index, bool chosen) {
    // The 4 is the track's margin of 2 above and 2 below, so a part and its margins together fill
    // the scaled track height and the round ends fit.
    const int height = desktopLength(kStudyFontPartHeight) - 4;
    BoxDecoration look;
    // A part that is not chosen is transparent, so the grey of the track shows through it.
    look.color = chosen ? QColor(Qt::white) : QColor(Qt::transparent);
    look.borderRadius = BorderRadius::circular(height / 2.0);
    auto* part = new DecoratedBox(look);
    part->setFixedHeight(height);
    auto* row = new QHBoxLayout(part);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new CustomText(kFontLabels[static_cast<size_t>(index)],
                                  font_config::textStyle(font_config::kNormalWeight, 12),
                                  chosen ? QColor::fromRgba(KXTheme::kBaseTextColor)
                                         : KXTheme::ff203d40With50()),
                   0, Qt::AlignCenter);
    return part;
}

// Values outside the known ones are drawn too: an unknown speed leaves its tile with an empty
// picture and title, and a font mode outside 0 to 2 leaves all three parts unchosen.
void DetailsStudySetting::showValues(int64_t repeatMode, double speed, int64_t fontMode) {
    const details_study::SettingFace loop = details_study::loopFace(repeatMode);
    loop_->setPicture(loop.icon);
    loop_->setTitle(loop.label);
    const std::optional<details_study::SettingFace> face = details_study::speedFace(speed);
    speed_->setPicture(face ? face->icon : QString());
    speed_->setTitle(face ? face->label : QString());
    for (int64_t index = 0; index < static_cast<int64_t>(fontParts_.size()); ++index) {
        QWidget* holder = fontParts_[static_cast<size_t>(index)];
        // The old face may be under the click that asked for this.
        for (QWidget* old : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Hiding takes the old face out of the layout at once. Its deletion waits for the
            // event loop, and until then both faces would otherwise share the holder.
            old->hide();
            old->deleteLater();
        }
        holder->layout()->addWidget(_buildTabItem(index, index == fontMode));
    }
}
