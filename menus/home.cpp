#include "menus/home.h"

namespace menus {

void home::applicationPause(bool) {}

}  // namespace menus
