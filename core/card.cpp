/*
 * Ties a question's columns to its members through one table of member pointers, which both the
 * record description and the callers of `cardColumns` read, so names and members are paired in a
 * single place. Answers are reached by number, from 0 for "a", and the stored letter of the right
 * answer is turned into the same numbering.
 */
#include "core/card.h"

namespace core {

namespace {

// Sets exactly one of the two member pointers and leaves the other null; `Card::describe` tells
// text from number by that.
constexpr CardColumn text(const char* name, std::string Card::*field) { return {name, field, nullptr, false}; }

// Stored as text like the others, but flagged, which makes `isRequiredColumn` answer false for it.
constexpr CardColumn picture(const char* name, std::string Card::*field) { return {name, field, nullptr, true}; }

constexpr CardColumn number(const char* name, std::int32_t Card::*field) { return {name, nullptr, field, false}; }

// The order here is the order in which the columns are described. A new column needs its entry and
// a matching `kCardColumnCount`: with too few entries the rest would be empty, without a name.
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

// An entry's place is its answer's number. The fifth answer has columns above but no entry here,
// because it is not among those shown.
const std::array<AnswerFields, shownAnswers> kAnswers = {{
    {'a', &Card::enunciado_a, &Card::imagem_a},
    {'b', &Card::enunciado_b, &Card::imagem_b},
    {'c', &Card::enunciado_c, &Card::imagem_c},
    {'d', &Card::enunciado_d, &Card::imagem_d},
}};

}  // namespace

const std::array<CardColumn, kCardColumnCount>& cardColumns() { return kColumns; }

bool isRequiredColumn(const CardColumn& column) { return !column.isPicture; }

const std::array<AnswerFields, shownAnswers>& shownAnswerFields() { return kAnswers; }

void Card::describe(RecordFields<Card>& f) {
    f.key("id", &Card::id);
    // The id is declared apart as the key, so it does not appear in the table.
    for (const CardColumn& column : kColumns) {
        if (column.number) {
            f.column(column.name, column.number);
        } else {
            f.column(column.name, column.text);
        }
    }
}

std::string Card::toString() const { return "Card Object id " + std::to_string(id); }

// Takes 0 to 4, so the fifth answer can be read although it is not shown. Any other number gives
// `answerError` and does not throw.
std::string Card::getEnunciado(int n) const {
    switch (n) {
        case 0: return enunciado_a;
        case 1: return enunciado_b;
        case 2: return enunciado_c;
        case 3: return enunciado_d;
        case 4: return enunciado_e;
        default: return answerError;
    }
}

std::string Card::getImagem(int n) const {
    switch (n) {
        case 0: return imagem_a;
        case 1: return imagem_b;
        case 2: return imagem_c;
        case 3: return imagem_d;
        case 4: return imagem_e;
        default: return answerError;
    }
}

// Takes exactly one lower-case letter of a shown answer: "c" gives 2, while "", "ab", "C" and "e"
// give -1. Callers must check for -1 before they index with the result.
int Card::correctIndex() const {
    if (correta.size() != 1 || correta[0] < 'a' || correta[0] >= 'a' + shownAnswers) return -1;
    return correta[0] - 'a';
}

void Group::describe(RecordFields<Group>& f) {
    f.key("id", &Group::id);
    f.column("nome", &Group::nome);
}

std::string Group::toString() const { return "Grupo " + std::to_string(id) + ": " + nome; }

}  // namespace core
