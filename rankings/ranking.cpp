#include "rankings/ranking.h"

#include "localization/localization_manager.h"
#include "platform/text/format.h"
#include "rankings/rankings_texts.h"

namespace rankings {

namespace {
constexpr std::int32_t hundredthsPerMinute = 6000;
constexpr std::int32_t hundredthsPerSecond = 100;
constexpr std::int32_t secondsPerMinute = 60;
}  // namespace

std::string ToString(const Ranking& ranking) {
    // Minutes and seconds go in as floating-point whole numbers, the score's seconds as an
    // integer: the format text decides their widths.
    return localization::localizedFormat(texts::rankingKey, ranking.user,
                            static_cast<float>(ranking.Time / hundredthsPerMinute),
                            static_cast<float>(ranking.Time / hundredthsPerSecond % secondsPerMinute),
                            ranking.institute, ranking.country, static_cast<float>(ranking.Score / secondsPerMinute),
                            ranking.Score % secondsPerMinute);
}

}  // namespace rankings
