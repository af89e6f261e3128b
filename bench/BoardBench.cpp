// The placement test, which runs after every drop for each offered figure.

#include "board/CellGrid.h"
#include "board/FinishCondition.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTeeOfFour = 3;

// The worst board for the whole test: all six faces must be looked at and none takes the figure.
void CanPlaceFigureOneFreeMiddleCell(benchmark::State& state) {
    board::CellGrid grid;
    for (int face = 0; face < 6; ++face)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) grid.Fill(face, x, y, 1);
    grid.Fill(2, 1, 2, 0);
    int figure = kTeeOfFour;
    for (auto _ : state) {
        benchmark::DoNotOptimize(figure);
        benchmark::DoNotOptimize(grid.CanPlaceFigure(figure));
    }
}
BENCHMARK(CanPlaceFigureOneFreeMiddleCell);

void CanPlaceFigureEmptyCube(benchmark::State& state) {
    board::CellGrid grid;
    int figure = kTeeOfFour;
    for (auto _ : state) {
        benchmark::DoNotOptimize(figure);
        benchmark::DoNotOptimize(grid.CanPlaceFigure(figure));
    }
}
BENCHMARK(CanPlaceFigureEmptyCube);

// The longest scan of one face: a checkerboard leaves eight free cells, so every mask of the corner of three is
// tried and none fits.
void CanPlaceFigureCheckerboardFace(benchmark::State& state) {
    const board::FinishCondition finish;
    std::uint32_t filled = 0xA5A5u;
    int figure = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(filled);
        benchmark::DoNotOptimize(figure);
        benchmark::DoNotOptimize(finish.CanPlaceFigure(filled, figure));
    }
}
BENCHMARK(CanPlaceFigureCheckerboardFace);

}  // namespace
