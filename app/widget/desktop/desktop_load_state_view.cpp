/*
 * Shows either a section's content or a placeholder, chosen once in the constructor from the load
 * status. On success the content is the only thing laid out. Otherwise it is kept hidden and the
 * shared loading column is centred in its place, with a retry button after a failure. The view
 * never switches state itself: retry only runs the callback, and the owner builds a new view for
 * the new status.
 */
#include "widget/desktop/desktop_load_state_view.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

QStringList desktopLoadingFrames() {
    return {QStringLiteral("assets/image/loading/loading1@2x.png"),
            QStringLiteral("assets/image/loading/loading2@2x.png"),
            QStringLiteral("assets/image/loading/loading3@2x.png")};
}

// Returns a column without a parent, which the caller must place. The two out-pointers are
// optional and hand back the inner widgets, which the column still owns.
QWidget* desktopLoadingColumn(const QString& text, bool running, DelayScheduler* scheduler,
                              BaseLoadingAnimation** animation, CustomText** label) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(desktopLength(14));
    BaseLoadingAnimation::Options look;
    look.running = running;
    look.width = SizeExtension::setWidth(44);
    look.height = SizeExtension::setWidth(44);
    auto* frames = new BaseLoadingAnimation(desktopLoadingFrames(), look, scheduler);
    auto* line = new CustomText(text, font_config::textStyle(font_config::kNormalWeight, 11),
                                KXTheme::ff203d40With50());
    layout->addWidget(frames, 0, Qt::AlignHCenter);
    layout->addWidget(line, 0, Qt::AlignHCenter);
    if (animation) {
        *animation = frames;
    }
    if (label) {
        *label = line;
    }
    return column;
}

DesktopLoadStateView::DesktopLoadStateView(Options options, QWidget* child, QWidget* parent)
    : QWidget(parent), status_(options.status), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The early return leaves the animation, text and retry pointers null, so callers must check
    // them once loaded.
    if (status_ == DesktopLoadStatus::success) {
        layout->addWidget(child_);
        return;
    }
    // The child is in no layout here but still needs an owner, so that it is deleted with the
    // view. Hiding it explicitly matters: otherwise it would appear over the placeholder as soon
    // as the view is shown.
    child_->hide();
    child_->setParent(this);
    // `height` comes already scaled and is only rounded, while the large size is scaled here.
    if (!options.isExpand) {
        setFixedHeight(options.isLarge ? desktopLength(500) : qRound(options.height));
    }
    const bool loading = status_ == DesktopLoadStatus::loading;
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(desktopLoadingColumn(
        loading ? QStringLiteral("加载中...") : QStringLiteral("加载失败，请点击重试"), loading,
        options.scheduler, &animation_, &text_));
    if (loading) {
        // The failed state takes a gap of 16 plus a button 46 high, together 62, so this gap
        // stands in for both and the text does not jump between states.
        columnLayout->addSpacing(desktopLength(62));
    } else {
        columnLayout->addSpacing(desktopLength(16));
        auto* retry = new QPushButton(QStringLiteral("重新加载"));
        const qreal fontSize = font_config::textStyle(font_config::kNormalWeight, 11)
                                   .value(font_config::kFontSizeKey)
                                   .toReal();
        retry->setFont(font_config::font({}, fontSize, font_config::kNormalWeight));
        retry->setFixedHeight(desktopLength(62 - 16));
        retry->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #2BC5D6; "
                                            "border: none; border-radius: %1px; padding: 0 %2px; }")
                                 .arg(desktopLength(6))
                                 .arg(desktopLength(14)));
        connect(retry, &QPushButton::clicked, this, [onRetry = options.onRetry] {
            if (onRetry) {
                onRetry();
            }
        });
        retry_ = retry;
        columnLayout->addWidget(retry, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    layout->addWidget(column, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}
