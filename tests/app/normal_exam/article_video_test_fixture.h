/*
 * Sets up what the follow-reading view tests share: a provider container, a fixed screen size, a
 * small timed article and an empty window to put views in. Tests reach the article through the
 * global provider and alter it with `changeState`, while `drag` feeds a view mouse events with
 * made-up times. The container has to be installed before the reading state is touched.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "config/size_config.h"
#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "framework/global_providers.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "support/audio_test_fakes.h"
#include "support/provider_container.h"

// The follow-reading views on a phone-like screen of 390 x 844, over a reading state that a
// test sets directly; their players and animations run on a virtual clock.
class ArticleVideoViewTest : public ::testing::Test {
protected:
    static constexpr QSize kScreen{390, 844};

    void SetUp() override {
        installProviderContainer();
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{QSizeF(kScreen), 1.0}; });
        reading().setState(twoParagraphs());
        window_ = std::make_unique<QWidget>();
        window_->resize(kScreen);
    }
    void TearDown() override {
        window_.reset();
        // Objects released with deleteLater wait for an event loop that may not run again. They
        // are deleted here, while the screen metrics and the media fakes still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    }

    static ArticleReadingProvider& reading() {
        return globalProvider().readNotifier(articleReadingProvider);
    }
    // The state with `change` applied.
    template <class Change>
    static void changeState(Change change) {
        // The change works on a copy, so the provider receives one finished state however many
        // fields are altered.
        ArticleReadingModel next = reading().state();
        change(next);
        reading().setState(std::move(next));
    }

    // A short article: two paragraphs of two timed lines each, one sentence a second.
    static ArticleReadingModel twoParagraphs() {
        ArticleReadingModel model;
        model.textType = 2;
        auto paragraphs = std::make_shared<ArticleParagraphs>();
        const QStringList lines[] = {{"春天来了。", "花开了。"}, {"小鸟在唱歌。", "天很蓝。"}};
        int64_t time = 0;
        for (int64_t p = 0; p < 2; ++p) {
            ArticleParagraph paragraph;
            for (int64_t s = 0; s < 2; ++s) {
                LineContentEntity line;
                line.paragraphIndex = p;
                line.lineIndex = s;
                // Time runs on across paragraphs: the lines start at 0, 1000, 2000 and 3000 ms, so
                // the second paragraph begins at 2000. `timeStamps` holds the same values in one
                // flat list.
                line.time = time;
                // Each character gets its own mark, the full stop included: "花开了。" yields four.
                for (const QChar character : lines[p][s]) {
                    auto mark = std::make_shared<DyeWordPin>();
                    mark->word = QString(character);
                    mark->pinyin = QStringLiteral("a");
                    mark->paragraphIndex = p;
                    mark->sentenceIndex = s;
                    line.wordList.push_back(mark);
                }
                paragraph.push_back(line);
                model.timeStamps.push_back(std::chrono::milliseconds(time));
                time += 1000;
            }
            paragraphs->push_back(paragraph);
        }
        model.paragraph = paragraphs;
        // Both fields point to the same paragraphs, not to two copies.
        model.originalParagraphs = paragraphs;
        return model;
    }

    // A press, moves `step` pixels apart every 16 ms, and a release `restMs` after the last
    // move; all on `target`, with the events' own timestamps.
    static void drag(QWidget* target, qreal step, int moves, quint64 restMs) {
        // Starts at the centre; a negative step drags upwards. With a step of -20 and 5 moves the
        // pointer ends 100 pixels higher, the last move is stamped 1080, and a `restMs` of 200
        // stamps the release 1280.
        const QPointF start(target->width() / 2.0, target->height() / 2.0);
        quint64 time = 1000;
        send(target, QEvent::MouseButtonPress, start, time);
        QPointF at = start;
        for (int move = 0; move < moves; ++move) {
            time += 16;
            at += QPointF(0, step);
            send(target, QEvent::MouseMove, at, time);
        }
        send(target, QEvent::MouseButtonRelease, at, time + restMs);
        QCoreApplication::processEvents();
    }

    FakeMediaSetup media_;
    std::unique_ptr<QWidget> window_;

private:
    static void send(QWidget* target, QEvent::Type type, QPointF at, quint64 time) {
        // A release reports the buttons still down after it, hence none.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        // Without this, a speed worked out from the events would not follow the 16 ms spacing,
        // since they are sent back to back.
        event.setTimestamp(time);
        QCoreApplication::sendEvent(target, &event);
    }
};
