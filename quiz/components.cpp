/*
 * Adds the quiz components to the caller's registry, one add call for each type.
 */
#include "quiz/components.h"

#include "quiz/cards.h"
#include "quiz/center_row.h"
#include "quiz/hide_with.h"
#include "quiz/statement_fit.h"

namespace quiz {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<Cards>();
    registry.add<StatementFit>();
    registry.add<AnswerFace>();
    registry.add<CenterRow>();
    registry.add<HideWith>();
}

}  // namespace quiz
