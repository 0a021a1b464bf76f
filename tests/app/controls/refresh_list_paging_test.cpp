/*
 * Checks how a paged list controller asks for pages, gathers rows and tells its view about errors,
 * emptiness and the end of the list. RowsController reads integers from scripted JSON replies, and
 * RecordingView keeps the latest status and end flag. A test scripts a reply, runs init, next or
 * request to completion, then compares the sent query with the controller's page, rows and view
 * state. The page number moves on only after a successful reply, so a failed page is asked for
 * again.
 */
#include <gtest/gtest.h>
#include <QCoroTask>
#include <QJsonArray>
#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/ui_presenter.h"
#include "http/http_manager.h"
#include "new/base/base_refresh_load_controller.h"
#include "support/http_test_fixture.h"

using Script = StandinServer::Script;
using namespace std::chrono_literals;

namespace {

const QString kRowsPath = QStringLiteral("/nuvoPay/pagingRows.do");

// A list of ints from {"data": {"list": [...]}}.
class RowsController : public BaseRefreshLoadController<int, JsonValue> {
public:
    using BaseRefreshLoadController::BaseRefreshLoadController;
    // Read through onPaging at the time of the call, so a test can switch it after construction
    // but must do so before loading.
    bool paging = true;

protected:
    // The controller's path has no leading slash, while the server's scripts are keyed with one.
    QString onApi() const override { return kRowsPath.mid(1); }
    bool onPaging() const override { return paging; }
    void onResult(const JsonValue& result) override {
        std::vector<int> items;
        for (const auto& value : result.json()["data"]["list"]) {
            items.push_back(value.get<int>());
        }
        addData(std::move(items));
    }
};

struct RecordingView : RefreshView {
    EmptyStatus status = EmptyStatus::none;
    bool noMore = false;
    void onStatus(EmptyStatus value) override { status = value; }
    void onNoMore(bool value) override { noMore = value; }
};

// Builds a successful reply holding 0 to count - 1. With a page size of 10, pageOf(10) is a full
// page and pageOf(9) a short one, which ends the list.
QByteArray pageOf(int count) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        list.push_back(i);
    }
    return QByteArray::fromStdString(
        nlohmann::json{{"code", 200}, {"data", {{"list", list}}}}.dump());
}

const QByteArray kFailedPage = R"({"code":500,"msg":"失败"})";

enum class Step { init, next, request };

}  // namespace

class RefreshListPagingTest : public HttpStandinTest {
protected:
    void SetUp() override {
        HttpStandinTest::SetUp();
        // Failed pages are part of these tests; their outcome is read from the view instead of a
        // toast.
        rows_.showToastOnError = false;
        rows_.attach(&view_);
    }

    // Blocks until the chosen load has finished while events keep running, so the checks after it
    // see the settled state.
    void run(Step step) {
        switch (step) {
            case Step::init:
                QCoro::waitFor(rows_.init());
                break;
            case Step::next:
                QCoro::waitFor(rows_.next());
                break;
            case Step::request:
                QCoro::waitFor(rows_.request());
                break;
        }
    }

    HttpManager manager_{&serviceSettings, &networkSession, &uiPresenter, appContext().tasks(),
                         QVHttpLimits{2s, 2s}};
    RowsController rows_{manager_};
    RecordingView view_;
};

TEST_F(RefreshListPagingTest, PagesAccumulateEndAndRecoverFromAFailedPage) {
    // The rows form one sequence, and their order matters. After page 1 the failed page 2 leaves
    // page 1 and its 10 items in place, so the next try asks for 2 again and reaches 20. Four more
    // make 24 and end the list, since 4 is less than 10. The refresh drops back to 10 items, and
    // the empty page 2 then ends the list with status none, because there are still rows to show.
    const struct {
        const char* name;
        Step step;
        QByteArray reply;
        int requestedPage;
        int page;
        std::size_t items;
        bool noMore;
        EmptyStatus status;
        RefresherController::Phase footer;
    } steps[] = {
        {"first full page", Step::init, pageOf(10), 1, 1, 10, false, EmptyStatus::none,
         RefresherController::Phase::done},
        {"second page fails", Step::next, kFailedPage, 2, 1, 10, false, EmptyStatus::error,
         RefresherController::Phase::failed},
        {"loading again asks for the same page", Step::next, pageOf(10), 2, 2, 20, false,
         EmptyStatus::none, RefresherController::Phase::done},
        {"a short page ends the list", Step::next, pageOf(4), 3, 3, 24, true, EmptyStatus::none,
         RefresherController::Phase::done},
        {"a refresh starts over", Step::request, pageOf(10), 1, 1, 10, false, EmptyStatus::none,
         RefresherController::Phase::done},
        {"an empty later page ends the list", Step::next, pageOf(0), 2, 2, 10, true,
         EmptyStatus::none, RefresherController::Phase::done},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // Only the server is reset between steps; `rows_` keeps its page and items, which the next
        // step builds on.
        ASSERT_TRUE(server().reset());
        ASSERT_TRUE(server().script(Script(kRowsPath).body(s.reply)));
        run(s.step);
        const QUrlQuery query = queryOf(lastRequest(kRowsPath));
        EXPECT_EQ(query.queryItemValue("page").toInt(), s.requestedPage);
        EXPECT_EQ(query.queryItemValue("size"), "10");
        EXPECT_EQ(rows_.page(), s.page);
        EXPECT_EQ(rows_.dataList().size(), s.items);
        EXPECT_EQ(view_.noMore, s.noMore);
        EXPECT_EQ(view_.status, s.status);
        EXPECT_EQ(rows_.refreshController().footer(), s.footer);
    }
}

TEST_F(RefreshListPagingTest, FirstPageOutcomes) {
    // A successful first page moves the page to 1 even when it is empty. A failure leaves it at 0
    // and does not mark the end, so the list can still be loaded. A body of {} has no success code
    // and counts as a failure.
    const struct {
        const char* name;
        QByteArray reply;
        int page;
        bool noMore;
        EmptyStatus status;
    } cases[] = {
        {"empty first page", pageOf(0), 1, true, EmptyStatus::empty},
        {"short first page", pageOf(9), 1, true, EmptyStatus::none},
        {"failed first page", kFailedPage, 0, false, EmptyStatus::error},
        {"reply without an envelope", "{}", 0, false, EmptyStatus::error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller and view for each case keep one outcome from leaking into the next.
        RowsController rows(manager_);
        RecordingView view;
        rows.attach(&view);
        ASSERT_TRUE(server().reset());
        ASSERT_TRUE(server().script(Script(kRowsPath).body(c.reply)));
        QCoro::waitFor(rows.init());
        EXPECT_EQ(rows.page(), c.page);
        EXPECT_EQ(view.noMore, c.noMore);
        EXPECT_EQ(view.status, c.status);
    }
}

TEST_F(RefreshListPagingTest, RetryAfterAFailedFirstPageAsksForPageOne) {
    ASSERT_TRUE(server().script(Script(kRowsPath).body(kFailedPage)));
    QCoro::waitFor(rows_.init());
    ASSERT_TRUE(server().script(Script(kRowsPath).body(pageOf(10))));
    // The failed init left the page at 0, so next() asks for 0 + 1 rather than skipping to page 2.
    QCoro::waitFor(rows_.next());
    EXPECT_EQ(queryOf(lastRequest(kRowsPath)).queryItemValue("page"), "1");
    EXPECT_EQ(rows_.dataList().size(), 10u);
    EXPECT_EQ(view_.status, EmptyStatus::none);
}

TEST_F(RefreshListPagingTest, WithoutPagingNoPageOrSizeIsSent) {
    // Must come before init(), which builds the request that is checked here.
    rows_.paging = false;
    ASSERT_TRUE(server().script(Script(kRowsPath).body(pageOf(3))));
    QCoro::waitFor(rows_.init());
    const QUrlQuery query = queryOf(lastRequest(kRowsPath));
    EXPECT_FALSE(query.hasQueryItem("page"));
    EXPECT_FALSE(query.hasQueryItem("size"));
    EXPECT_EQ(rows_.dataList().size(), 3u);
}
