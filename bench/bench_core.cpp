// Per-call cost of the colour-code core, beside a floor: the same pieces joined into a
// std::string by hand, which is the least any composer has to do.
#include "core/band_tables.h"
#include "core/details.h"
#include "core/photo_reading.h"
#include "core/result_composer.h"
#include "photo_generator.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

namespace {

struct Choice
{
    std::string_view d1, d2, d3, m, t;
    int position;
};

// Yellow-violet-black-red-gold: 47,00 кОм 5%.
constexpr Choice kChoice{"4", "7", "0", "00", "5%", 2};

void BM_BandFragment(benchmark::State &state)
{
    const auto multipliers =
        static_cast<int>(tsvetolin::BandTable(tsvetolin::Band::Multiplier).size());
    int position = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(position);
        auto fragment = tsvetolin::BandFragment(tsvetolin::Band::Multiplier, position);
        benchmark::DoNotOptimize(fragment);
        position = position + 1 == multipliers ? 0 : position + 1;
    }
}
BENCHMARK(BM_BandFragment);

void BM_FloorFiveBand(benchmark::State &state)
{
    Choice c = kChoice;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c);
        std::string line;
        line.reserve(c.d1.size() + c.d2.size() + 1 + c.d3.size() + 1 + 8 + c.t.size());
        line.append(c.d1).append(c.d2).append(",").append(c.d3).append("0").append(" кОм ");
        line.append(c.t);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_FloorFiveBand);

void BM_ComposeFiveBand(benchmark::State &state)
{
    Choice c = kChoice;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c);
        auto line = tsvetolin::ComposeFiveBand(c.d1, c.d2, c.d3, c.m, c.t, c.position);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_ComposeFiveBand);

void BM_FloorFourBand(benchmark::State &state)
{
    Choice c = kChoice;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c);
        std::string line;
        line.reserve(c.d1.size() + 1 + c.d2.size() + 1 + 8 + c.t.size());
        line.append(c.d1).append(",").append(c.d2).append("0").append(" кОм ").append(c.t);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_FloorFourBand);

void BM_ComposeFourBand(benchmark::State &state)
{
    Choice c = kChoice;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c);
        auto line = tsvetolin::ComposeFourBand(c.d1, c.d2, c.m, c.t, c.position);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_ComposeFourBand);

// What the reading means, for the same reading (and a value that is in no series, which also
// looks for the nearest ones), beside the composer above.
void BM_RangeLine(benchmark::State &state)
{
    std::string line = "47,00 кОм 5%";
    for (auto _ : state) {
        benchmark::DoNotOptimize(line);
        auto range = tsvetolin::RangeLine(line);
        benchmark::DoNotOptimize(range);
    }
}
BENCHMARK(BM_RangeLine);

void BM_SeriesLine(benchmark::State &state)
{
    std::string line = state.range(0) ? "4,80 кОм 0.5%" : "47,00 кОм 5%";
    for (auto _ : state) {
        benchmark::DoNotOptimize(line);
        auto series = tsvetolin::SeriesLine(line);
        benchmark::DoNotOptimize(series);
    }
}
BENCHMARK(BM_SeriesLine)->Arg(0)->Arg(1);

void BM_ReverseLine(benchmark::State &state)
{
    std::array<int, 6> positions{0, 0, 0, 2, 0, -1}; // 10 kOhm 1%: 120 Ohm from the other end
    for (auto _ : state) {
        benchmark::DoNotOptimize(positions);
        auto reverse = tsvetolin::ReverseLine(positions, 5);
        benchmark::DoNotOptimize(reverse);
    }
}
BENCHMARK(BM_ReverseLine);

// A drawn photo of a resistor of about megapixels million pixels (4:3), drawn once per size.
const tsvetolin::RgbImage &Photo(double megapixels, PhotoBody &body)
{
    static std::map<double, std::pair<tsvetolin::RgbImage, PhotoBody>> photos;
    auto &entry = photos[megapixels];
    if (entry.first.width == 0) {
        PhotoSettings s;
        s.width = static_cast<int>(std::sqrt(megapixels * 1e6 * 4 / 3));
        s.height = s.width * 3 / 4;
        s.positions = {3, 7, -1, 2, 6, -1}; // yellow, violet, red, gold: 4,7 kOhm 5%
        s.angle = 0.3;
        s.noise = 3;
        entry = {DrawResistor(s), BodyOf(s)};
    }
    body = entry.second;
    return entry.first;
}

// Reading along a marked line, and finding the body first, for 0.3, 3 and 12 megapixels.
void BM_ReadBandsAlong(benchmark::State &state)
{
    PhotoBody body;
    const auto &image = Photo(static_cast<double>(state.range(0)) / 10, body);
    for (auto _ : state) {
        auto readings = tsvetolin::ReadBandsAlong(image, body.from, body.to);
        benchmark::DoNotOptimize(readings);
    }
}
BENCHMARK(BM_ReadBandsAlong)->Arg(3)->Arg(30)->Arg(120)->Unit(benchmark::kMillisecond);

void BM_FindResistorBody(benchmark::State &state)
{
    PhotoBody body;
    const auto &image = Photo(static_cast<double>(state.range(0)) / 10, body);
    for (auto _ : state) {
        auto found = tsvetolin::FindResistorBody(image);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindResistorBody)->Arg(3)->Arg(30)->Arg(120)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
