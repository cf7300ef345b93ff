/*
 * Hands the component types RankingButton and Rankings to the registry the caller passes in.
 */
#include "rankings/components.h"

#include "rankings/ranking_button.h"
#include "rankings/rankings.h"

namespace rankings {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<RankingButton>();
    registry.add<Rankings>();
}

}  // namespace rankings
