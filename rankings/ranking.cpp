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

void Ranking::describe(platform::RecordFields<Ranking>& f) {
    f.key("id", &Ranking::id);
    f.column("user", &Ranking::user, platform::Indexed);
    f.column("institute", &Ranking::institute, platform::Indexed);
    f.column("country", &Ranking::country, platform::Indexed);
    f.column("Score", &Ranking::Score, platform::Indexed);
    f.column("Time", &Ranking::Time, platform::Indexed);
    f.column("Dificulty", &Ranking::Dificulty, platform::Indexed);
    f.column("ratio", &Ranking::ratio);
}

std::string Ranking::ToString() const {
    // Minutes and seconds go in as floating-point whole numbers, the score's seconds as an
    // integer: the format text decides their widths.
    return platform::format(localization::localized(texts::rankingKey), user,
                            static_cast<float>(Time / hundredthsPerMinute),
                            static_cast<float>(Time / hundredthsPerSecond % secondsPerMinute), institute, country,
                            static_cast<float>(Score / secondsPerMinute), Score % secondsPerMinute);
}

}  // namespace rankings
