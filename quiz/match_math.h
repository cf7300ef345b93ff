#pragma once
// The numbers of a match, in 32-bit floating point exactly as the game defines them: the
// clock text, the elapsed time, the score and the percentage of right answers.
#include <cstdint>
#include <string>

namespace quiz {

// "{0:#00}:{1:00}" of floor(t / 60) and floor(t) mod 60: 899.5 reads 14:59.
std::string clockText(float seconds);
// A score in the clock format, minutes by integer division: 196 reads 03:16.
std::string scoreClockText(std::int32_t score);
// (now - start) x 100, truncated toward zero: hundredths of a second.
std::int32_t elapsedHundredths(float now, float start);
// (5 - n) x 0.15 + 1, every step rounded to 32 bits: n = 3 gives the float just below 1.3.
float scoreFactor(std::int32_t selectedGroups);
// floor(factor x (time / 100)): n = 3 and 9000 hundredths give 116.
std::int32_t scoreFor(std::int32_t selectedGroups, std::int32_t timeHundredths);
// (right / shown) x 100 truncated, 0 when nothing was shown: 29 of 50 give 58.
std::int32_t percentage(std::int32_t right, std::int32_t shown);

}  // namespace quiz
