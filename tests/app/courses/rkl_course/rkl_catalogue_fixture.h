#pragma once

#include <vector>

#include <QStringList>
#include <QTest>

#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "support/desktop_tab_page_fixture.h"

// The tongue-twister pages on the fixture's tab navigator, with stored test papers.
class RklPageTest : public DesktopTabPageTest {
protected:
    static constexpr int64_t kMorningMs = 1'765'760'400'000;
    static constexpr int64_t kHourMs = 3'600'000;

    // A stored test of `contentId`, taken `hour` hours after the fixture's morning.
    static AiPaper rklPaper(const QString& id, const QString& contentId, int64_t hour,
                            int64_t duration, int64_t type = 1) {
        AiPaper paper;
        paper.id = id;
        paper.type = type;
        paper.subIndex = 2;
        paper.contentId = contentId;
        paper.timeStamp = kMorningMs + hour * kHourMs;
        paper.duration = duration;
        return paper;
    }
    static void store(std::vector<AiPaper> papers) { DBHelper::insertAll(std::move(papers)); }

    // The page of type Page on top of the tab's navigator once the work started has ended.
    template <class Page>
    Page* topPage() {
        settle();
        const Route* route = tab_->navigator()->currentRoute();
        if (!route || !route->page()) {
            return nullptr;
        }
        if (auto* page = qobject_cast<Page*>(route->page())) {
            return page;
        }
        return route->page()->template findChild<Page*>();
    }

    void closeTop() {
        closeDialogs();
        ones().back();
        releaseClosedRoutes();
        settle();
    }
};
