/*
 * Drives a ReboundPicker with taps, drags and a trackpad scroll, and checks where it comes to rest
 * and what it reports. ShownPicker builds the widget at a fixed 240 by 200 and collects its change
 * callbacks in `reports`. A gesture test sends its input, calls finishAlignment to skip the rest
 * of the snap, then reads the offset, the index and the reports. Offsets are pixels scrolled from
 * the first entry at 50 per entry, so entry 2 rests at 100.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <utility>
#include <vector>

#include "support/controls_grab.h"
#include "widget/picker/rebound_picker.h"

namespace {

using Report = std::pair<int, QString>;

// A picker of `items` that records every report, shown and past its first frame.
struct ShownPicker {
    explicit ShownPicker(QStringList items, QString initialValue = {}) {
        ReboundPicker::Options options;
        options.items = std::move(items);
        options.initialValue = std::move(initialValue);
        // The callback holds this object's address, so a ShownPicker must stay where it was built.
        options.onChanged = [this](int index, const QString& item) {
            reports.emplace_back(index, item);
        };
        picker = std::make_unique<ReboundPicker>(std::move(options));
        picker->resize(240, 200);
        picker->show();
        (void)QTest::qWaitForWindowExposed(picker.get());
        // The start-up report comes after the first frame, so pending events are run before a test
        // reads or clears `reports`.
        QCoreApplication::processEvents();
    }

    // Runs the snapping animation to its end.
    void finishAlignment() {
        // Setting the time to the full duration applies the end value and stops the animation.
        // When no snap is running, this does nothing.
        QVariantAnimation& align = picker->alignAnimation();
        if (align.state() == QAbstractAnimation::Running) {
            align.setCurrentTime(align.duration());
        }
    }

    // Presses at `fromY` and moves the pointer to `toY` in small steps, without releasing.
    void dragWithoutRelease(int fromY, int toY) {
        QTest::mousePress(picker.get(), Qt::LeftButton, {}, {120, fromY});
        const int step = fromY < toY ? 5 : -5;
        // The loop lands on `toY` only if the distance is a multiple of 5: 150 to 90 sends 12
        // moves, the last at exactly 90.
        for (int y = fromY + step; (step > 0) ? y <= toY : y >= toY; y += step) {
            QMouseEvent move(QEvent::MouseMove, QPointF(120, y), QPointF(120, y), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(picker.get(), &move);
        }
    }
    void drag(int fromY, int toY) {
        dragWithoutRelease(fromY, toY);
        QTest::mouseRelease(picker.get(), Qt::LeftButton, {}, {120, toY});
    }

    // Declared before the picker, so it is destroyed after it and outlives the callback that
    // writes to it.
    std::vector<Report> reports;
    std::unique_ptr<ReboundPicker> picker;
};

const QStringList kRegions{"北京", "上海", "广东", "四川", "浙江"};

TEST(ReboundPickerTest, ReportsTheEntryShownOnceAfterTheFirstFrame) {
    const struct {
        const char* name;
        QStringList items;
        QString initial;
        Report expected;
    } cases[] = {
        {"a listed value", kRegions, "广东", {2, "广东"}},
        {"an unlisted value starts on the first", kRegions, "西藏", {0, "北京"}},
        {"no value", kRegions, "", {0, "北京"}},
        {"one entry", {"北京"}, "北京", {0, "北京"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownPicker shown(c.items, c.initial);
        EXPECT_EQ(shown.reports, std::vector<Report>{c.expected});
        EXPECT_EQ(shown.picker->currentIndex(), c.expected.first);
        EXPECT_DOUBLE_EQ(shown.picker->offset(), c.expected.first * ReboundPicker::kItemExtent);
    }
}

TEST(ReboundPickerTest, ATappedEntryScrollsToTheMiddleAndIsReportedLast) {
    ShownPicker shown(kRegions);
    shown.reports.clear();
    // The first entry sits in the middle band (75 to 125); the third lies 100 lower.
    QTest::mouseClick(shown.picker.get(), Qt::LeftButton, {}, {120, 200 - 5});
    ASSERT_EQ(shown.picker->alignAnimation().state(), QAbstractAnimation::Running);
    EXPECT_EQ(shown.picker->alignAnimation().duration(), 300);
    EXPECT_EQ(shown.picker->currentIndex(), 0) << "nothing moves before time passes";
    shown.finishAlignment();
    EXPECT_DOUBLE_EQ(shown.picker->offset(), 100);
    ASSERT_FALSE(shown.reports.empty());
    EXPECT_EQ(shown.reports.back(), Report(2, "广东"));
    saveControlGrab(*shown.picker, "rebound_picker");
}

TEST(ReboundPickerTest, ADragHighlightsTheNearestEntryAndSnapsToItOnRelease) {
    // The expected index is the travel divided by 50 and rounded: 150 to 90 travels 60, or 1.2
    // entries, giving entry 1 and offset 50; 190 to 60 travels 130, or 2.6, giving entry 3 and
    // offset 150. Travel beyond an end settles on the first or last entry, so 595 gives entry 4
    // and offset 200.
    const struct {
        const char* name;
        int fromY, toY;
        int whileDragging;  // the entry nearest the middle when the pointer stops
        qreal snappedOffset;
    } cases[] = {
        {"past half an entry", 150, 90, 1, 50},
        {"short of half an entry", 150, 130, 0, 0},
        {"two entries and a bit", 190, 60, 3, 150},
        {"beyond the first entry it stays", 60, 190, 0, 0},
        {"beyond the last entry it stays", 195, -400, 4, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownPicker shown(kRegions);
        shown.reports.clear();
        shown.dragWithoutRelease(c.fromY, c.toY);
        EXPECT_EQ(shown.picker->currentIndex(), c.whileDragging);
        QTest::mouseRelease(shown.picker.get(), Qt::LeftButton, {}, {120, c.toY});
        shown.finishAlignment();
        EXPECT_DOUBLE_EQ(shown.picker->offset(), c.snappedOffset);
        const int snapped = static_cast<int>(c.snappedOffset / ReboundPicker::kItemExtent);
        // A drag may end where it began without the highlight leaving entry 0, so having no new
        // report is accepted too.
        if (snapped == 0) {
            EXPECT_TRUE(shown.reports.empty() || shown.reports.back().first == 0);
        } else {
            ASSERT_FALSE(shown.reports.empty());
            EXPECT_EQ(shown.reports.back(), Report(snapped, kRegions.at(snapped)));
        }
    }
}

TEST(ReboundPickerTest, ATrackpadScrollSnapsWhenItPauses) {
    ShownPicker shown(kRegions);
    // The pixel delta (80) and the angle delta (120) differ, so an offset of 80 shows that the
    // pixels count. 80 / 50 is 1.6, so entry 2 is nearest and the snap goes on to 100.
    QWheelEvent scroll(QPointF(120, 100), QPointF(120, 100), QPoint(0, -80), QPoint(0, -120),
                       Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
    QCoreApplication::sendEvent(shown.picker.get(), &scroll);
    EXPECT_DOUBLE_EQ(shown.picker->offset(), 80);
    EXPECT_EQ(shown.picker->currentIndex(), 2);
    // The pause is measured in real time, so the event loop runs until the snap is seen to start.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shown.picker->alignAnimation().state() == QAbstractAnimation::Running; }));
    shown.finishAlignment();
    EXPECT_DOUBLE_EQ(shown.picker->offset(), 100);
    EXPECT_EQ(shown.reports.back(), Report(2, "广东"));
}

TEST(ReboundPickerTest, ASingleEntryCannotBeScrolledAway) {
    ShownPicker shown({"北京"});
    shown.drag(150, 20);
    shown.finishAlignment();
    EXPECT_DOUBLE_EQ(shown.picker->offset(), 0);
    // The start-up report was not cleared, so this also shows that the drag added none.
    EXPECT_EQ(shown.reports, std::vector<Report>{Report(0, "北京")});
}

}  // namespace
