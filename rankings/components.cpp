/*
 * Adds this library's four component types to the registry it is given, so that layouts can create
 * them.
 */
#include "rankings/components.h"

#include "rankings/class_join.h"
#include "rankings/class_watch.h"
#include "rankings/ranking_button.h"
#include "rankings/rankings.h"

namespace rankings {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<ClassJoin>();
    registry.add<ClassWatch>();
    registry.add<RankingButton>();
    registry.add<Rankings>();
}

}  // namespace rankings
