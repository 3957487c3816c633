#pragma once

// Every complete choice of colours, and the value it stands for worked out from the lists'
// order rather than from their texts: the tests and the fuzzer hold the program's answers
// against it.

#include "core/band_tables.h"
#include "result_reading.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The six selectors' positions, -1 for a band the mode does not use.
using Positions = std::array<int, 6>;

// Calls visit(positions) for every complete choice of a band count from 3 to 6, the six-band
// coefficient included.
template <typename Visit> void ForEachCompleteChoice(int bandCount, Visit &&visit)
{
    using tsvetolin::Band;
    const auto count = [](Band band) {
        return static_cast<int>(tsvetolin::BandTable(band).size());
    };
    const int thirds = bandCount >= 5 ? count(Band::ThirdDigit) : 1;
    const int tolerances = bandCount >= 4 ? count(Band::Tolerance) : 1;
    const int coefficients = bandCount == 6 ? count(Band::TemperatureCoefficient) : 1;
    for (int d1 = 0; d1 < count(Band::FirstDigit); ++d1) {
        for (int d2 = 0; d2 < count(Band::SecondDigit); ++d2) {
            for (int d3 = 0; d3 < thirds; ++d3) {
                for (int m = 0; m < count(Band::Multiplier); ++m) {
                    for (int t = 0; t < tolerances; ++t) {
                        for (int c = 0; c < coefficients; ++c) {
                            visit(Positions{d1, d2, bandCount >= 5 ? d3 : -1, m,
                                            bandCount >= 4 ? t : -1, bandCount == 6 ? c : -1});
                        }
                    }
                }
            }
        }
    }
}

// The significant figures of a choice as a number: the first list starts at brown, so its
// position d stands for d + 1; the others start at black.
inline std::int64_t ChoiceFigures(const Positions &p, int bandCount)
{
    std::int64_t figures = (p[0] + 1) * 10 + p[1];
    return bandCount >= 5 ? figures * 10 + p[2] : figures;
}

// How many complete choices a band count has: the product of its lists' sizes (the six-band
// coefficient included).
inline int CompleteChoiceCount(int bandCount)
{
    int count = 1;
    for (const tsvetolin::Band band : tsvetolin::BandsOf(bandCount)) {
        count *= static_cast<int>(tsvetolin::BandTable(band).size());
    }
    return count;
}

// The value of a choice: its figures times the multiplier's power of ten, as the list's entry
// gives it (not as its text writes it).
inline Ohms ChoiceOhms(const Positions &p, int bandCount)
{
    const tsvetolin::BandEntry *multiplier =
        tsvetolin::BandEntryAt(tsvetolin::Band::Multiplier, p[3]);
    return OhmsOf(ChoiceFigures(p, bandCount), multiplier ? multiplier->power : 0);
}
