#pragma once

#include <memory>

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QSize>
#include <QWidget>

// Paints the page's frame (timed), then tears the page down (not timed).
template <typename Page>
void paintFrameAndClose(benchmark::State& state, std::unique_ptr<Page>& page) {
    QImage frame(page->size(), QImage::Format_ARGB32_Premultiplied);
    page->render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
    state.PauseTiming();
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
}

// Times building, showing and painting a fresh page per iteration; tearing it down is not timed.
template <typename MakePage>
void timeFirstPaints(benchmark::State& state, MakePage makePage, QSize size) {
    for (auto _ : state) {
        std::unique_ptr<QWidget> page = makePage();
        page->resize(size);
        page->show();
        paintFrameAndClose(state, page);
    }
}
