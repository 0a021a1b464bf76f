// What the record layer costs over the JSON library alone: a list of 10,000 small records read
// from JSON text and written back to it, against parsing and dumping the same text.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include "bench_run.h"
#include "generated/json/base/json_convert.h"
#include "generated/json/base/record_io.h"

using Json = nlohmann::ordered_json;

namespace {

// Compares converting JSON to and from C++ records with the JSON work alone. One generated text
// feeds every benchmark: some parse it, some turn it into a vector of records, and some write such
// a vector back to text. The struct's conversions go through a field table, specialised below it,
// that pairs JSON keys with members. The cost of the record layer shows as the difference between
// two timings, so the benchmarks must keep working on the same data and the same number of
// records.
struct BenchMark {
    static constexpr std::string_view typeName = "BenchMark";

    std::optional<QString> paperId;
    std::optional<int64_t> index;
    std::optional<QString> word;
    std::optional<QString> pinyin;
    std::optional<QString> dye;
    std::optional<int64_t> start;
    std::optional<int64_t> ending;
    std::optional<double> score;
    bool isAccent = false;
    std::vector<int64_t> pinScores;

    static BenchMark fromJson(const Json& json) { return records::read<BenchMark>(json); }
    Json toJson() const { return records::write(*this); }
};

}  // namespace

// The unnamed namespace is closed before this and reopened after it, because a specialisation of a
// template from namespace records cannot be declared inside an unrelated namespace.
template <>
struct records::RecordFields<BenchMark> {
    // The keys have to match those in recordsText and buildByHandAndDump, or the benchmarks would
    // no longer handle the same data.
    static constexpr auto fields = std::tuple{
        field("paperId", &BenchMark::paperId),   field("index", &BenchMark::index),
        field("word", &BenchMark::word),         field("pinyin", &BenchMark::pinyin),
        field("dye", &BenchMark::dye),           field("start", &BenchMark::start),
        field("ending", &BenchMark::ending),     field("score", &BenchMark::score),
        field("isAccent", &BenchMark::isAccent), field("pinScores", &BenchMark::pinScores),
    };
};

namespace {

constexpr int kRecords = 10'000;

const std::string& recordsText() {
    // Built on the first call and kept, so later calls return the same string without generating
    // it again.
    static const std::string text = [] {
        auto list = Json::array();
        for (int i = 0; i < kRecords; ++i) {
            // The values repeat in short cycles: record 9 has index 1, start 2880, ending 3180,
            // score 69.5 and isAccent false. The outer braces become an object because each
            // element is a pair that starts with a string, while {90, 85, 70} becomes an array.
            list.push_back(Json{{"paperId", "u_1700000000000"},
                                {"index", i % 4},
                                {"word", "你好"},
                                {"pinyin", "nǐ,hǎo"},
                                {"dye", "01"},
                                {"start", i * 320},
                                {"ending", i * 320 + 300},
                                {"score", 60.5 + i % 40},
                                {"isAccent", i % 7 == 0},
                                {"pinScores", {90, 85, 70}}});
        }
        return list.dump();
    }();
    return text;
}

// The baseline for parseAndReadRecords. Destroying the parsed tree falls inside the timing as
// well.
void parseOnly(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::parse(recordsText()));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Its time minus that of parseOnly is what turning the tree into records adds.
void parseAndReadRecords(benchmark::State& state) {
    for (auto _ : state) {
        auto marks = jsonConvert.fromJsonAsT<std::vector<BenchMark>>(Json::parse(recordsText()));
        benchmark::DoNotOptimize(marks);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void readRecordsOnly(benchmark::State& state) {
    // Parsed before the loop, so the timing covers only the conversion from tree to records.
    const Json parsed = Json::parse(recordsText());
    for (auto _ : state) {
        auto marks = jsonConvert.fromJsonAsT<std::vector<BenchMark>>(parsed);
        benchmark::DoNotOptimize(marks);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// The baseline for the two writers below: the tree already exists, and only its serialisation is
// timed.
void dumpOnly(benchmark::State& state) {
    const Json parsed = Json::parse(recordsText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(parsed.dump());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// The same list built by hand-written JSON code from plain values, for comparison with the
// declared writer.
void buildByHandAndDump(benchmark::State& state) {
    const auto marks = *jsonConvert.fromJsonAsT<std::vector<BenchMark>>(Json::parse(recordsText()));
    // A default-constructed Json is null, so an empty optional is written as null and its key is
    // kept.
    const auto orNull = [](const auto& value) { return value ? Json(*value) : Json(); };
    // QString goes through toStdString, which gives the UTF-8 text the JSON library expects.
    const auto textOrNull = [](const std::optional<QString>& value) {
        return value ? Json(value->toStdString()) : Json();
    };
    for (auto _ : state) {
        auto list = Json::array();
        // get_ref reaches the vector inside the JSON value, so room for all records is reserved
        // once and the list never regrows. writeRecordsAndDump does the same, which keeps the two
        // comparable.
        list.get_ref<Json::array_t&>().reserve(marks.size());
        for (const auto& mark : marks) {
            list.push_back(Json{{"paperId", textOrNull(mark.paperId)},
                                {"index", orNull(mark.index)},
                                {"word", textOrNull(mark.word)},
                                {"pinyin", textOrNull(mark.pinyin)},
                                {"dye", textOrNull(mark.dye)},
                                {"start", orNull(mark.start)},
                                {"ending", orNull(mark.ending)},
                                {"score", orNull(mark.score)},
                                {"isAccent", mark.isAccent},
                                {"pinScores", mark.pinScores}});
        }
        benchmark::DoNotOptimize(list.dump());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Differs from buildByHandAndDump only in how each record becomes JSON, so the gap between their
// times is the cost of the field table.
void writeRecordsAndDump(benchmark::State& state) {
    const auto marks = *jsonConvert.fromJsonAsT<std::vector<BenchMark>>(Json::parse(recordsText()));
    for (auto _ : state) {
        auto list = Json::array();
        list.get_ref<Json::array_t&>().reserve(marks.size());
        for (const auto& mark : marks) {
            list.push_back(mark.toJson());
        }
        benchmark::DoNotOptimize(list.dump());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(parseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(parseAndReadRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(readRecordsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(dumpOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(buildByHandAndDump)->Unit(benchmark::kMillisecond);
BENCHMARK(writeRecordsAndDump)->Unit(benchmark::kMillisecond);

}  // namespace

// glibc moves its mmap and trim thresholds as large blocks are freed, so without fixed values
// the 10,000-record lists come from mmap in one run and from the heap in the next, and the
// figures swing by several times. Fixed at the start of main, every run times the same
// allocator.
int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    // Each time the heap grows it takes 64 MiB more than needed, so the many small allocations of
    // a list seldom reach the kernel.
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
    // With a single arena, all threads allocate from the same heap.
    mallopt(M_ARENA_MAX, 1);
    return runBenchmarks(argc, argv);
}
