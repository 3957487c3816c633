// Feeds arbitrary bytes to the colour-code core: the input is split at 0xFF bytes into five
// texts, and the first four bytes give a position. Beyond "never fails", every input that is a
// complete choice of colours must read back as the value those colours stand for.
#include "core/band_tables.h"
#include "core/details.h"
#include "core/result_composer.h"
#include "core/smd_code.h"
#include "core/value_entry.h"
#include "complete_choices.h"
#include "result_reading.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

using tsvetolin::Band;

// The position of text in band's table, if it is one of its fragments.
std::optional<int> PositionOf(Band band, std::string_view text)
{
    const auto table = tsvetolin::BandTable(band);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].fragment == text) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

void ExpectReading(const std::optional<std::string> &line, const Ohms &value,
                   std::string_view tolerance)
{
    const auto read = line ? Read(*line) : std::nullopt;
    if (!read || read->ohms != value || read->tolerance != tolerance || read->mantissa == 0) {
        __builtin_trap();
    }
}

// Whatever colours a typed value gets must compose to a line that shows that value, and that
// line typed back must give the same colours.
void CheckValueEntry(std::string_view typed, int bandsNow)
{
    const auto answer = tsvetolin::ReadValueEntry(typed, bandsNow);
    if (!answer.choice) {
        return;
    }
    const auto &p = answer.choice->positions;
    const bool four = answer.choice->positions[2] < 0; // two figures
    if (p[0] < 0 || p[1] < 0 || p[3] < 0 || (four != (p[2] < 0)) ||
        four != (answer.choice->bandCount <= 4)) {
        __builtin_trap();
    }
    // Without a typed tolerance the band keeps what it has: 5% here.
    const Positions choice{
        p[0], p[1], p[2], p[3], p[4] >= 0 ? p[4] : *PositionOf(Band::Tolerance, "5%"), -1};
    const auto line = tsvetolin::ComposeBands(choice, four ? 4 : 5);
    const auto read = line ? Read(*line) : std::nullopt;
    if (!read) {
        __builtin_trap();
    }
    if (const auto plain = ReadOhms(typed); plain && *plain != read->ohms) {
        __builtin_trap();
    }
    const auto again = tsvetolin::ReadValueEntry(*line, four ? 4 : 5);
    if (!again.choice || (again.choice->positions[2] < 0) != four) {
        __builtin_trap();
    }
    for (const std::size_t k : {0U, 1U, 2U, 3U}) {
        if (again.choice->positions[k] != p[k]) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    int position = -1;
    if (size >= sizeof position) {
        std::memcpy(&position, data, sizeof position);
        data += sizeof position;
        size -= sizeof position;
    }

    std::array<std::string_view, 5> texts{};
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    for (auto &text : texts) {
        const auto cut = rest.find('\xFF');
        text = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    }
    const auto &[d1, d2, d3, m, t] = texts;

    // The details answer any bytes as a result line, and any positions.
    const std::string_view whole(reinterpret_cast<const char *>(data), size);
    const auto range = tsvetolin::RangeLine(whole);
    const auto series = tsvetolin::SeriesLine(whole);
    if (series && !range) { // a line that names a series is a complete reading
        __builtin_trap();
    }
    Positions positions{position, position, position, position, position, position};
    std::memcpy(positions.data(), data, std::min(size, sizeof positions));
    const int bandCount = static_cast<int>(size % 8);
    (void)tsvetolin::ReverseLine(positions, bandCount);
    if (const auto reading = tsvetolin::ReadBands(positions, bandCount)) {
        // A reading of the bands has its limits and its series, as its result line has.
        if (!tsvetolin::RangeLine(*reading) || !tsvetolin::SeriesLine(*reading)) {
            __builtin_trap();
        }
    }
    CheckValueEntry(whole, 3 + static_cast<int>(size % 4));
    // A code has readings, or a reason why not (but for a blank text), never both.
    const auto readings = tsvetolin::ReadSmdCode(whole);
    const std::string refusal = tsvetolin::SmdRefusal(whole);
    if (!readings.empty() && !refusal.empty()) {
        __builtin_trap();
    }
    for (const auto &reading : readings) {
        if (reading.value.empty() || reading.kind.empty()) {
            __builtin_trap();
        }
    }

    const auto five = tsvetolin::ComposeFiveBand(d1, d2, d3, m, t, position);
    const auto four = tsvetolin::ComposeFourBand(d1, d2, m, t, position);
    // Three bands are four with 20%; six are five, with the last text as the coefficient.
    if (tsvetolin::ComposeThreeBand(d1, d2, m, position) !=
        tsvetolin::ComposeFourBand(d1, d2, m, "20%", position)) {
        __builtin_trap();
    }
    const auto six = tsvetolin::ComposeSixBand(d1, d2, d3, m, t, t, position);
    if (six.has_value() != five.has_value() ||
        (six && *six != (t.empty() ? *five : *five + ", ТКС " + std::string(t)))) {
        __builtin_trap();
    }
    // Whatever arrangement was picked, the tolerance text ends the line unchanged.
    if ((five && !five->ends_with(t)) || (four && !four->ends_with(t))) {
        __builtin_trap();
    }
    for (int band = 0; band < 6; ++band) {
        const auto fragment = tsvetolin::BandFragment(static_cast<Band>(band), position);
        if (fragment && fragment->size() > 16) {
            __builtin_trap();
        }
    }

    // A complete choice: the multiplier's fragment at its position, real digits and tolerance.
    const auto first = PositionOf(Band::FirstDigit, d1);
    const auto second = PositionOf(Band::SecondDigit, d2);
    const auto third = PositionOf(Band::ThirdDigit, d3);
    const auto multiplier = tsvetolin::BandFragment(Band::Multiplier, position);
    if (!first || !second || !multiplier || *multiplier != m || !PositionOf(Band::Tolerance, t)) {
        return 0;
    }
    const Positions choice{
        *first, *second, third.value_or(-1), position, *PositionOf(Band::Tolerance, t), -1};
    ExpectReading(four, ChoiceOhms(choice, 4), t);
    if (!tsvetolin::RangeLine(*four) || !tsvetolin::SeriesLine(*four)) {
        __builtin_trap(); // every complete reading has its limits and its series
    }
    if (third) {
        ExpectReading(five, ChoiceOhms(choice, 5), t);
    }
    return 0;
}
