#pragma once
// One question of the question bank and one topic group (or level): the rows of the tables
// "perguntas", "grupos" and "niveis". The game reads them, the bank tool writes and checks
// them; both walk the one column list below.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/sql/record.h"

namespace core {

inline constexpr const char* kCardTable = "perguntas";
inline constexpr const char* kGroupTable = "grupos";
inline constexpr const char* kLevelTable = "niveis";

inline constexpr const char* answerError = "error";
// The picture name that matches no picture: a question or answer without a picture.
inline constexpr const char* kNoPicture = "none.png";
inline constexpr int answerCount = 5;  // a to e; the screens show a to d
inline constexpr int shownAnswers = 4;

struct Card {
    std::int32_t id = 0;
    std::string enunciado;
    std::string img_url;
    std::int32_t nivel_id = 0;
    std::int32_t grupo_id = 0;
    std::string enunciado_a;
    std::string imagem_a;
    std::string enunciado_b;
    std::string imagem_b;
    std::string enunciado_c;
    std::string imagem_c;
    std::string enunciado_d;
    std::string imagem_d;
    std::string enunciado_e;
    std::string imagem_e;
    std::string correta;
    std::string dica;
    std::string imagem_dica;
    std::string comentario;
    std::string imagem_comentario;

    static void describe(RecordFields<Card>& f);

    // "Card Object id {0}"
    std::string toString() const;
    // The text and picture of answer n (0 = a … 4 = e); "error" for any other n.
    std::string getEnunciado(int n) const;
    std::string getImagem(int n) const;
    // Position of the right answer (0 for "a"); -1 when `correta` is not one of a to d.
    int correctIndex() const;
};

struct Group {
    std::int32_t id = 0;
    std::string nome;

    static void describe(RecordFields<Group>& f);

    // "Grupo {0}: {1}"
    std::string toString() const;
};

// A column of "perguntas" after `id`, bound to its field of `Card`.
struct CardColumn {
    const char* name;
    // Exactly one of the two is set.
    std::string Card::*text;
    std::int32_t Card::*number;
    bool isPicture;
};

inline constexpr std::size_t kCardColumnCount = 19;

// In table order.
const std::array<CardColumn, kCardColumnCount>& cardColumns();

// The columns a source line or an import must give; picture columns may be left out.
bool isRequiredColumn(const CardColumn& column);

// The four answers the game shows, a to d, as text and picture fields.
struct AnswerFields {
    char letter;
    std::string Card::*text;
    std::string Card::*picture;
};

const std::array<AnswerFields, shownAnswers>& shownAnswerFields();

}  // namespace core
