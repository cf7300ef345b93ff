// What one label's text costs: the countdown clock every frame, a float's default text, and
// the slow path of a double far from one, whose exact decimal value runs to hundreds of digits.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/text/format.h"
#include "core/text/utf8.h"

namespace {

constexpr float kClockSeconds = 899.5f;
constexpr float kSecondsPerMinute = 60.0f;

void clockTextFromFloats(benchmark::State& state) {
    for (auto _ : state) {
        const float minutes = std::floor(kClockSeconds / kSecondsPerMinute);
        const float seconds = std::fmod(std::floor(kClockSeconds), kSecondsPerMinute);
        benchmark::DoNotOptimize(platform::format("{0:#00}:{1:00}", minutes, seconds));
    }
}
BENCHMARK(clockTextFromFloats);

void clockTextFromIntegers(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::format("{0:#00}:{1:00}", 14, 59));
}
BENCHMARK(clockTextFromIntegers);

void floatDefaultText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::toText(37.519997f));
}
BENCHMARK(floatDefaultText);

void doubleFixedText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::format("{0:F2}", 3.14159));
}
BENCHMARK(doubleFixedText);

void tinyDoubleCustomText(benchmark::State& state) {
    constexpr double kTiny = 4.9406564584124654e-324;  // the smallest double: 751 exact digits
    for (auto _ : state) benchmark::DoNotOptimize(platform::format("{0:0.00}", kTiny));
}
BENCHMARK(tinyDoubleCustomText);

void sanitizeLabelText(benchmark::State& state) {
    const std::string text = "Pergunta n\xC3\xBAmero 12: qual \xC3\xA9 a capital de Portugal?";
    for (auto _ : state) benchmark::DoNotOptimize(core::sanitizeUtf8(text));
}
BENCHMARK(sanitizeLabelText);

}  // namespace
