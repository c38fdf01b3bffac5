// Times render_crosshair and the plain per-sample renderer on the same
// crosshairs: the default, the largest images and a few typical shapes.
// Benchmarks are named "<version>/<case>"; scripts/bench-render.sh pairs them.
#include "render/render.h"

#include "reference_render.h"

#include <benchmark/benchmark.h>

namespace velkor {
namespace {

// Each case is registered twice, as "reference/<name>" and "fast/<name>", with the same crosshair
// value, so each pair compares the two renderers on identical input.
struct BenchCase {
    const char* name;
    Crosshair crosshair;
};

// Arms, circle, dot and outline are all on at large sizes, which gives the biggest plus-style
// image among these cases.
Crosshair largest_plus() {
    Crosshair c;
    c.gap = 100, c.length = 100, c.thickness = 20;
    c.circle = true, c.circle_radius = 150, c.circle_thickness = 20;
    c.dot = true, c.dot_size = 30;
    c.outline_thickness = 5;
    return c;
}

Crosshair largest_diagonal() {
    Crosshair c;
    c.arms = ArmStyle::Diagonal;
    c.gap = 100, c.length = 100, c.thickness = 20;
    c.outline_thickness = 5;
    return c;
}

// With the arms off, only a one-pixel ring of radius 150 is drawn: a large image in which few
// samples are covered.
Crosshair thin_ring() {
    Crosshair c;
    c.arms = ArmStyle::Off;
    c.circle = true, c.circle_radius = 150, c.circle_thickness = 1;
    return c;
}

Crosshair round_dot() {
    Crosshair c;
    c.arms = ArmStyle::Off;
    c.dot = true, c.dot_round = true, c.dot_size = 6;
    return c;
}

// Each iteration renders from scratch and frees the image, so the timing includes allocation.
// DoNotOptimize on the pixel buffer and ClobberMemory stop the compiler from dropping the render
// as unused.
void run(benchmark::State& state, CrosshairImage (*render)(const Crosshair&), const Crosshair& c) {
    for (auto _ : state) {
        CrosshairImage image = render(c);
        benchmark::DoNotOptimize(image.rgba.data());
        benchmark::ClobberMemory();
    }
}

void register_all() {
    static const BenchCase cases[] = {
        {"default", Crosshair{}},
        {"largest_plus", largest_plus()},
        {"largest_diagonal", largest_diagonal()},
        {"thin_ring", thin_ring()},
        {"round_dot", round_dot()},
    };
    for (const BenchCase& c : cases) {
        // For each case the reference version is registered before the fast one, so the output
        // lists them in pairs; times are reported in microseconds.
        benchmark::RegisterBenchmark((std::string("reference/") + c.name).c_str(), run,
                                     &reference_render_crosshair, c.crosshair)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("fast/") + c.name).c_str(), run, &render_crosshair,
                                     c.crosshair)
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace
}  // namespace velkor

int main(int argc, char** argv) {
    // Registration comes first; RunSpecifiedBenchmarks later matches any filter flag against these
    // names.
    velkor::register_all();
    benchmark::Initialize(&argc, argv);
    // An unknown flag ends the program with status 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
