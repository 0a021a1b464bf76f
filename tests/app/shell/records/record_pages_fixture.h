#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QStringList>
#include <QTest>
#include <QUrlQuery>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "entity/train_ai_paper.h"
#include "framework/app_context.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/text_view.h"
#include "lib_easy_refresh/refresher_component.h"
#include "new/base/page_builders/normal_exam_result_page_builder.h"
#include "new/route/root_navigation.h"
#include "new/route/route_page.h"
#include "page/exam/machine_exam/machine_result/machine_result_page_builder.h"
#include "support/desktop_holders_fixture.h"
#include "support/route_test_pages.h"
#include "support/test_navigation.h"
#include "utils/toast_utils.h"

// The papers the stand-in's records and comments refer to, as a run stores them.
struct RecordPaperIds {
    static inline const QString machine = QStringLiteral("123_1797228000000");
    static inline const QString training = QStringLiteral("123_train_basic_1797055200000");
    static inline const QString baseCourse = QStringLiteral("123_word_1");
    static inline const QString topic = QStringLiteral("123_topic_4");
};

// The record pages on the stand-in, opened by their route names on the application's root
// navigator, with the main window's one tab beside it (an empty tab root) for the result pages
// they open. The normal-exam and mock-exam result pages are recorded instead of built.
class RecordPagesTest : public DesktopHoldersTest {
protected:
    void SetUp() override {
        DesktopHoldersTest::SetUp();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext_,
                         [this](const ToastEntry& entry) { toasts_ << entry.message; });
        NormalExamResultPageBuilder::set([this](const NormalExamResultPageArgs& args) {
            normalResults_.push_back(args);
            return new QWidget;
        });
        MachineResultPageBuilder::set([this](const MachineResultMobilePageArgs& args) {
            machineResults_.push_back(args);
            return new QWidget;
        });

        root_.reset(RootNavigation::build(testNavigation(), QStringLiteral("/tab3"),
                                          RoutePage::tables(), nullptr));
        root_->resize(1229, 768);
        root_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root_.get()));
        NavigatorWrapperConfig config;
        // A tab that no table knows: an empty root.
        config.tabIndex = -1;
        config.tabKey = QStringLiteral("/emptyTab");
        config.tabNavigatorKey = &tabKey_;
        tab_ = std::make_unique<NavigatorWrapper>(config, RoutePage::tables());
        tab_->resize(1229, 768);
        tab_->show();
        host_ = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&tabKey_});
    }

    void TearDown() override {
        root_.reset();
        host_.reset();
        tab_.reset();
        releaseClosedRoutes();
        NormalExamResultPageBuilder::set({});
        MachineResultPageBuilder::set({});
        DesktopHoldersTest::TearDown();
    }

    // Opens the route and gives its page, once the first answer is in.
    template <class Page>
    Page* open(const QString& route, const QVariant& arguments, const QString& path) {
        const qsizetype before = server_.requests(path).size();
        EXPECT_TRUE(RootNavigation::toNamed(testNavigation(), route, arguments).has_value());
        auto* page = qobject_cast<Page*>(root_->currentRoute()->page());
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return server_.requests(path).size() > before; }));
        EXPECT_TRUE(settled());
        return page;
    }

    void closeTop() {
        RootNavigation::back(testNavigation());
        releaseClosedRoutes();
    }

    // The pages the tab shows, its empty root first.
    QStringList tabPages() const { return shownPageClasses(*tab_->navigator()); }
    const QVariantMap tabArguments() const { return host_->tabArguments().toMap(); }

    static void storePaper(const QString& id, double score) {
        AiPaper paper;
        paper.id = id;
        paper.score = score;
        paper.timeStamp = 1797228000000;
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{paper});
    }

    static void storeTraining(const QString& id) {
        TrainAiPaper paper;
        paper.id = id;
        paper.trainType = 1;
        paper.timeStamp = 1797055200000;
        DBHelper::insertAll(appContext().database(), std::vector<TrainAiPaper>{paper});
    }

    // The list's current rows (their tap targets), first to last.
    template <class Row>
    static std::vector<Row*> rowsOf(QWidget* page, const QString& name) {
        auto* refresher = page->findChild<RefresherComponent*>();
        if (!refresher || !refresher->child()) {
            return {};
        }
        std::vector<Row*> rows;
        for (Row* row : refresher->child()->findChildren<Row*>(name)) {
            rows.push_back(row);
        }
        return rows;
    }

    // Every text of a view, in reading order, joined by "|".
    static QString textsOf(const QWidget* view) {
        QStringList texts;
        for (const TextView* text : view->findChildren<TextView*>()) {
            texts.append(text->displayedText());
        }
        return texts.join(u'|');
    }

    QUrlQuery lastQueryOf(const QString& path) const { return lastQuery(path); }

    NavigatorKey tabKey_;
    std::unique_ptr<NavigatorWrapper> tab_;
    std::unique_ptr<FakeMainTabHost> host_;
    std::unique_ptr<Navigator> root_;
    QObject toastContext_;
    QStringList toasts_;
    std::vector<NormalExamResultPageArgs> normalResults_;
    std::vector<MachineResultMobilePageArgs> machineResults_;
};
