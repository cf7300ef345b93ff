/*
 * Turns seconds, group counts and answer counts into the clock text, score and percentage of a
 * match. An elapsed time is first cut to hundredths, and scoreFor() then cuts it to whole seconds,
 * multiplies by scoreFactor() and floors the product. The float steps stay separate because their
 * rounding can decide the last unit of a result.
 */
#include "quiz/match_math.h"

#include <algorithm>

#include <cmath>

#include "quiz/quiz_texts.h"
#include "platform/text/format.h"

namespace quiz {

namespace {
constexpr float secondsPerMinute = 60.0f;
constexpr std::int32_t wholeSecondsPerMinute = 60;
constexpr float hundredthsPerSecond = 100.0f;
constexpr std::int32_t hundredths = 100;
constexpr std::int32_t factorBase = 5;
constexpr float factorStep = 0.15f;
constexpr float factorOne = 1.0f;
// Eleven groups give (5 - 11) x 0.15 + 1 = 0.1; a twelfth would give -0.05, hence the cap.
constexpr std::int32_t mostCountedGroups = 11;
constexpr float percent = 100.0f;
}  // namespace

std::string clockText(float seconds) {
    float minutes = std::floor(seconds / secondsPerMinute);
    // Floored before the remainder is taken, so 59.99 counts as 59 and the seconds never read 60.
    float rest = std::fmod(std::floor(seconds), secondsPerMinute);
    return platform::format(texts::clockFormat, static_cast<std::int64_t>(minutes), static_cast<std::int64_t>(rest));
}

std::string scoreClockText(std::int32_t score) {
    return platform::format(texts::clockFormat, score / wholeSecondsPerMinute, score % wholeSecondsPerMinute);
}

std::int32_t elapsedHundredths(float now, float start) {
    float elapsed = now - start;
    float scaled = elapsed * hundredthsPerSecond;
    return static_cast<std::int32_t>(scaled);
}

float scoreFactor(std::int32_t selectedGroups) {
    // Each step is stored in a float so that nothing is kept in a wider register.
    // From eleven groups on the factor stays at its lowest, 0.1: it never turns negative.
    float groups = static_cast<float>(factorBase - std::min(selectedGroups, mostCountedGroups));
    float weighted = groups * factorStep;
    float factor = weighted + factorOne;
    return factor;
}

std::int32_t scoreFor(std::int32_t selectedGroups, std::int32_t timeHundredths) {
    // Integer division drops the started second: 10099 hundredths count as 100 seconds.
    std::int32_t wholeSeconds = timeHundredths / hundredths;
    float product = scoreFactor(selectedGroups) * static_cast<float>(wholeSeconds);
    return static_cast<std::int32_t>(std::floor(product));
}

std::int32_t percentage(std::int32_t right, std::int32_t shown) {
    // Without this, 0 / 0 would be NaN, whose conversion to an integer is undefined.
    if (shown == 0) return 0;
    float share = static_cast<float>(right) / static_cast<float>(shown);
    float scaled = share * percent;
    return static_cast<std::int32_t>(scaled);
}

}  // namespace quiz
