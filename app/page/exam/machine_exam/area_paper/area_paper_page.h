#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QCoroTask>
#include <QFuture>
#include <QPointer>
#include <QVariant>

#include "base/base_page_state_fit.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"

class AreaPaperProvider;
struct MockExamServices;
struct RegionData;

// The mock papers put together for one province: a header with the regional title and a preview
// of the introduction, and a card with two tabs, the province's papers with the learner's
// average and number of tests on each, and its typical pronunciation problems. The app bar's
// chip changes the province.
class AreaPaperPage : public BasePageStateFit {
    Q_OBJECT
public:
    // Asks for a province; the result is its short name, none when closed without a choice.
    using AskRegion = std::function<QFuture<QVariant>()>;

    // `region`: a short province name as the regional sets carry it, or empty.
    AreaPaperPage(QString region, const MockExamServices& services, AskRegion askRegion = {},
                  QWidget* parent = nullptr);
    ~AreaPaperPage() override;

    const QString& region() const { return region_; }
    bool hintShown() const { return hintShown_; }
    bool introWatched() const { return introWatched_; }
    qreal contentTop() const { return contentTop_; }
    qreal tapAreaHeight() const { return tapAreaHeight_; }
    KXScrollView* scrollView() const { return scroll_; }

    // The region chip's choice: the page follows it, then the provider.
    QCoro::Task<void> onRegionChosen(QString region);
    // The introduction page, remembered as watched.
    void openIntroduction();
    void countScrollHeight();

protected:
    QColor appBarColor() const override { return appBarColor_; }
    bool isShowBackgroundImage() const override { return true; }
    QString backgroundImage() const override;
    QWidget* setTitleWidget() override;
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> askAndChangeRegion();
    void onScroll(int offset);
    QWidget* header();
    QWidget* card();
    QWidget* _buildExamCard(const QString& province, int index, int64_t version,
                            const QString& listTitle);
    QWidget* _buildProblemCard(int n, const QString& text);
    QWidget* bottomBar();
    QWidget* hint();
    void openPractice(std::optional<int> chapterIndex, std::optional<int64_t> version);
    void rebuild();
    // The hint, the tap area and the bottom bar over the scrolled card.
    void rebuildOverlays();
    void layoutStage();

    const MockExamServices& services_;
    AreaPaperProvider& provider_;
    AskRegion askRegion_;
    QString region_;
    QColor appBarColor_ = Qt::transparent;
    bool hintShown_ = true;
    bool introWatched_ = true;
    qreal contentTop_;
    qreal tapAreaHeight_;
    int64_t areaListener_ = 0;
    int64_t recordListener_ = 0;
    int64_t examListener_ = 0;

    QPointer<QWidget> stage_;
    QPointer<QWidget> header_;
    QPointer<KXScrollView> scroll_;
    QPointer<QWidget> tapArea_;
    QPointer<QWidget> hint_;
    QPointer<QWidget> bottom_;
};
