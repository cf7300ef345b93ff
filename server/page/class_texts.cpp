/*
 * Keeps the class board's and spreadsheet's words as one constant table per language and hands out
 * references to them, so callers never own or copy a table. A table starts with a pointer to the
 * leaderboard texts of its own language, and difficultyName follows that pointer for easy, normal
 * and hard while taking the training word from the class table itself.
 */
#include "server/page/class_texts.h"

#include <string>

namespace server {

namespace {

constexpr int kTrainingDificulty = 4;

// The strings are matched to the fields of ClassTexts by position and share one type, so two
// swapped entries still compile. A new field must go into all three tables at the same place; one
// missing at the end becomes an empty view.
const ClassTexts kEnglish{
    &pageTexts(PageLanguage::EN), "Zentrove class board", "Class code", "Students", "Results",
    "Right answers per topic", "Hardest", "No topics yet", "This class is closed: it takes no more results",
    "No class has this code", "Training", "Difficulty", "Time (s)", "Right", "Shown", "Sent at (UTC)",
    "Right answers", "Join the class", "Scan with a phone or open",
    "Right answers (%)", "Best score", "Best time (s)", "Statement", "Times chosen", "Questions"};

const ClassTexts kPortuguese{
    &pageTexts(PageLanguage::PT), "Quadro da turma do Zentrove", "Código da turma", "Alunos", "Resultados",
    "Acertos por tema", "Mais difícil", "Ainda sem temas", "Esta turma está encerrada: não recebe mais resultados",
    "Nenhuma turma tem este código", "Treino", "Dificuldade", "Tempo (s)", "Acertos", "Exibidas", "Enviado em (UTC)",
    "Acertos", "Entre na turma", "Leia com o celular ou abra",
    "Acertos (%)", "Melhor pontuação", "Melhor tempo (s)", "Enunciado", "Vezes escolhida", "Questões"};

const ClassTexts kSpanish{
    &pageTexts(PageLanguage::SP), "Tablero de la clase de Zentrove", "Código de la clase", "Estudiantes", "Resultados",
    "Aciertos por tema", "Más difícil", "Todavía no hay temas", "Esta clase está cerrada: no recibe más resultados",
    "Ninguna clase tiene este código", "Entrenamiento", "Dificultad", "Tiempo (s)", "Aciertos", "Mostradas",
    "Enviado el (UTC)", "Aciertos", "Únete a la clase", "Escanea con el móvil o abre",
    "Aciertos (%)", "Mejor puntuación", "Mejor tiempo (s)", "Enunciado", "Veces elegida", "Preguntas"};

}  // namespace

// English sits after the switch, so a value outside the enum also gets a valid table.
const ClassTexts& classTexts(PageLanguage language) {
    switch (language) {
        case PageLanguage::PT: return kPortuguese;
        case PageLanguage::SP: return kSpanish;
        case PageLanguage::EN: break;
    }
    return kEnglish;
}

std::string difficultyName(const ClassTexts& texts, int dificulty) {
    // The guard keeps the index within the three names: 1 reads index 0 and 3 reads index 2. 4
    // falls through to the training word, and 0 or 7 comes back as "0" or "7".
    if (dificulty >= 1 && dificulty < kTrainingDificulty) {
        return std::string(texts.page->difficulties[static_cast<std::size_t>(dificulty - 1)]);
    }
    if (dificulty == kTrainingDificulty) return std::string(texts.training);
    return std::to_string(dificulty);
}

}  // namespace server
