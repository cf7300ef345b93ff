/*
 * Ties the members of the two record types to their column names and reads a question's answers by
 * position. Positions 0 to 4 stand for the column suffixes a to e, and correctIndex turns the
 * stored letter into a position of the same kind. The records hold plain values, so the lookups
 * return copies.
 */
#include "gamedata/card.h"

#include "platform/text/format.h"

namespace gamedata {

void Card::describe(platform::RecordFields<Card>& f) {
    f.key("id", &Card::id);
    f.column("enunciado", &Card::enunciado);
    f.column("img_url", &Card::img_url);
    f.column("nivel_id", &Card::nivel_id);
    f.column("grupo_id", &Card::grupo_id);
    f.column("enunciado_a", &Card::enunciado_a);
    f.column("imagem_a", &Card::imagem_a);
    f.column("enunciado_b", &Card::enunciado_b);
    f.column("imagem_b", &Card::imagem_b);
    f.column("enunciado_c", &Card::enunciado_c);
    f.column("imagem_c", &Card::imagem_c);
    f.column("enunciado_d", &Card::enunciado_d);
    f.column("imagem_d", &Card::imagem_d);
    f.column("enunciado_e", &Card::enunciado_e);
    f.column("imagem_e", &Card::imagem_e);
    f.column("correta", &Card::correta);
    f.column("dica", &Card::dica);
    f.column("imagem_dica", &Card::imagem_dica);
    f.column("comentario", &Card::comentario);
    f.column("imagem_comentario", &Card::imagem_comentario);
}

std::string Card::toString() const { return platform::format("Card Object id {0}", id); }

std::string Card::getEnunciado(int n) const {
    switch (n) {
        case 0: return enunciado_a;
        case 1: return enunciado_b;
        case 2: return enunciado_c;
        case 3: return enunciado_d;
        case 4: return enunciado_e;
        // A position outside 0 to 4 yields the answerError text and does not throw, so a caller
        // that must tell it from a real answer has to check the range itself.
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

int Card::correctIndex() const {
    // The size test comes first because it guards correta[0] against an empty string, and it also
    // rejects "ab". Nothing is folded, so "A" gives -1. With four shown answers "d" gives 3 and
    // "e" gives -1, although getEnunciado(4) can still read the fifth text.
    if (correta.size() != 1 || correta[0] < 'a' || correta[0] >= 'a' + shownAnswers) return -1;
    return correta[0] - 'a';
}

void Group::describe(platform::RecordFields<Group>& f) {
    f.key("id", &Group::id);
    f.column("nome", &Group::nome);
}

std::string Group::toString() const { return platform::format("Grupo {0}: {1}", id, nome); }

}  // namespace gamedata
