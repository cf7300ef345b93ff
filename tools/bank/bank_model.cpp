/*
 * Starts a new card with every picture column set to the no-picture name, and fills groups by
 * moving.
 */
#include "tools/bank/bank_model.h"

#include <utility>

namespace bank {

Card::Card() {
    for (const CardColumn& column : cardColumns()) {
        if (column.isPicture) this->*column.text = kNoPicture;
    }
}

Group::Group(int id, std::string nome, std::string where) : core::Group{id, std::move(nome)}, where(std::move(where)) {}

}  // namespace bank
