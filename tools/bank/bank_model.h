#pragma once
// The rows of a question bank as the tool holds them in memory, each remembering where it
// came from so that every problem can name its file and line (or table and id).
#include <string>
#include <vector>

#include "tools/bank/problem.h"

namespace bank {

// The picture name that matches no picture: a question or answer without a picture.
inline constexpr const char* kNoPicture = "none.png";

// One question, with the columns of the game's "perguntas" table under their own names.
struct Card {
    int id = 0;
    std::string enunciado;
    std::string img_url = kNoPicture;
    int nivel_id = 0;
    int grupo_id = 0;
    std::string enunciado_a;
    std::string imagem_a = kNoPicture;
    std::string enunciado_b;
    std::string imagem_b = kNoPicture;
    std::string enunciado_c;
    std::string imagem_c = kNoPicture;
    std::string enunciado_d;
    std::string imagem_d = kNoPicture;
    std::string enunciado_e;
    std::string imagem_e = kNoPicture;
    std::string correta;
    std::string dica;
    std::string imagem_dica = kNoPicture;
    std::string comentario;
    std::string imagem_comentario = kNoPicture;

    std::string where;
};

// One row of "grupos" or of "niveis".
struct Group {
    int id = 0;
    std::string nome;

    std::string where;
};

struct Bank {
    // How problems and summaries name this bank: its file or folder.
    std::string name;
    std::vector<Group> groups;
    std::vector<Group> levels;
    std::vector<Card> cards;
};

// A bank read from somewhere, with what was wrong on the way. A bank with problems is
// never written.
struct LoadResult {
    Bank bank;
    Problems problems;
};

}  // namespace bank
