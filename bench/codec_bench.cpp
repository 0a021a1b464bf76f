#include <benchmark/benchmark.h>

#include <string>

#include "codec/standard_codec.h"

namespace {

using runtime::ByteBuffer;
using runtime::EncodableList;
using runtime::EncodableMap;
using runtime::EncodableValue;
using runtime::MethodCall;
using runtime::StandardMethodCodec;

constexpr size_t kFeedChunkBytes = 64 * 1024;
constexpr int kMapEntries = 200;

void roundTripCall(benchmark::State& state, const MethodCall& call) {
    size_t encodedBytes = 0;
    for (auto _ : state) {
        const ByteBuffer bytes = StandardMethodCodec::encodeMethodCall(call);
        MethodCall decoded = StandardMethodCodec::decodeMethodCall(bytes);
        benchmark::DoNotOptimize(decoded);
        encodedBytes = bytes.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * encodedBytes));
    state.counters["message_bytes"] = static_cast<double>(encodedBytes);
}

// The baseline: a deep copy of the same call, the least a decoder has to build.
void copyCall(benchmark::State& state, const MethodCall& call) {
    for (auto _ : state) {
        MethodCall copy = call;
        benchmark::DoNotOptimize(copy);
    }
}

// One "feed" call as the recorder sends it: the largest chunk the speech channel accepts.
MethodCall feedCall() {
    ByteBuffer chunk(kFeedChunkBytes);
    for (size_t i = 0; i < chunk.size(); ++i) {
        chunk[i] = static_cast<uint8_t>(i * 31);
    }
    return {"feed", EncodableMap{{"data", std::move(chunk)}}};
}

void BM_FeedCallRoundTrip(benchmark::State& state) {
    roundTripCall(state, feedCall());
}
BENCHMARK(BM_FeedCallRoundTrip);

void BM_FeedCallCopy(benchmark::State& state) {
    copyCall(state, feedCall());
}
BENCHMARK(BM_FeedCallCopy);

EncodableValue mixedValue(int index) {
    switch (index % 5) {
        case 0:
            return EncodableValue::integer(index * 1000003LL);
        case 1:
            return index * 0.25;
        case 2:
            return "普通话水平测试 " + std::to_string(index);
        case 3:
            return index % 2 == 0;
        default:
            return EncodableList{index, "item", EncodableValue()};
    }
}

// A record-sized map with text keys and values of every common kind.
MethodCall mapCall() {
    EncodableMap map;
    for (int i = 0; i < kMapEntries; ++i) {
        map[EncodableValue("key_" + std::to_string(i))] = mixedValue(i);
    }
    return {"saveRecord", std::move(map)};
}

void BM_MapCallRoundTrip(benchmark::State& state) {
    roundTripCall(state, mapCall());
}
BENCHMARK(BM_MapCallRoundTrip);

void BM_MapCallCopy(benchmark::State& state) {
    copyCall(state, mapCall());
}
BENCHMARK(BM_MapCallCopy);

}  // namespace
