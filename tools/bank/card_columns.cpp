/*
 * Binds column names and answer letters to fields of Card through member pointers, so that code
 * can loop over columns instead of naming each field. Three small builders make the entries of the
 * column table, and the functions at the end hand out references to the two constant tables.
 */
#include "tools/bank/card_columns.h"

namespace bank {

namespace {

constexpr CardColumn text(const char* name, std::string Card::*field) {
    return {name, field, nullptr, false};
}

constexpr CardColumn picture(const char* name, std::string Card::*field) {
    return {name, field, nullptr, true};
}

// Leaves the text pointer null, so a caller has to see which pointer is set before applying it to
// a card.
constexpr CardColumn number(const char* name, int Card::*field) {
    return {name, nullptr, field, false};
}

// A missing entry would still compile and leave a last column with a null name, so
// kCardColumnCount must change together with this list.
const std::array<CardColumn, kCardColumnCount> kColumns = {{
    text("enunciado", &Card::enunciado),
    picture("img_url", &Card::img_url),
    number("nivel_id", &Card::nivel_id),
    number("grupo_id", &Card::grupo_id),
    text("enunciado_a", &Card::enunciado_a),
    picture("imagem_a", &Card::imagem_a),
    text("enunciado_b", &Card::enunciado_b),
    picture("imagem_b", &Card::imagem_b),
    text("enunciado_c", &Card::enunciado_c),
    picture("imagem_c", &Card::imagem_c),
    text("enunciado_d", &Card::enunciado_d),
    picture("imagem_d", &Card::imagem_d),
    text("enunciado_e", &Card::enunciado_e),
    picture("imagem_e", &Card::imagem_e),
    text("correta", &Card::correta),
    text("dica", &Card::dica),
    picture("imagem_dica", &Card::imagem_dica),
    text("comentario", &Card::comentario),
    picture("imagem_comentario", &Card::imagem_comentario),
}};

// Answer e has its columns above but no entry here, so loops over the shown answers pass it by.
const std::array<AnswerFields, kShownAnswers> kAnswers = {{
    {'a', &Card::enunciado_a, &Card::imagem_a},
    {'b', &Card::enunciado_b, &Card::imagem_b},
    {'c', &Card::enunciado_c, &Card::imagem_c},
    {'d', &Card::enunciado_d, &Card::imagem_d},
}};

}  // namespace

const std::array<CardColumn, kCardColumnCount>& cardColumns() { return kColumns; }

// The kind alone decides: "img_url" may be left out, while "dica" and both id columns may not.
bool isRequiredColumn(const CardColumn& column) { return !column.isPicture; }

const std::array<AnswerFields, kShownAnswers>& shownAnswers() { return kAnswers; }

}  // namespace bank
