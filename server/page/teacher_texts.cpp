/*
 * Holds the teacher's page's words in English, Portuguese and Spanish as three constant tables and
 * hands out the one for a language. The tables are filled by position, so their strings must stand
 * in the order of the members of TeacherTexts. Some strings carry numbered marks such as "{0}": a
 * caller picks the table with teacherTexts, then passes such a string through fillIn with the
 * values to get the finished sentence. Each table also points to the class board's texts in its
 * own language, so one reference leads to both sets of words.
 */
#include "server/page/teacher_texts.h"

namespace server {

namespace {

// Position alone ties a string to its member. After the braced level names, a string left out
// still compiles: the later words each move up one member and the last one, backToPage, ends up
// empty. Two swapped strings compile as well. Two literals with no comma between them, as in the
// rule for the hardest topics, are one string; a comma there would shift the rest. A new member
// needs its string at the same place in all three tables.
const TeacherTexts kEnglish{
    &classTexts(PageLanguage::EN),
    "Zentrove teacher's page",
    "State",
    "Open",
    "Closed",
    "Made on (UTC)",
    "Class board",
    "Downloads",
    "Settings",
    "Topics",
    "Topic",
    "Question levels",
    "Every level",
    "None ticked: every level.",
    {"Level 1 (basic)", "Level 2 (intermediate)", "Level 3 (advanced)"},
    "Level {0}",
    "The same questions for everyone",
    "Yes: {0} questions in a fixed order",
    "No: each student's questions are drawn at random",
    "Settings revision",
    "Students",
    "Attempts",
    "Best result",
    "Right answers",
    "No class results yet",
    "Hardest topics",
    "A topic is ranked once it has at least {0} answers from at least {1} students; the lowest share of right "
    "answers comes first.",
    "Too few answers yet",
    "Questions the class saw",
    "Question",
    "Wrong answer chosen most",
    "No wrong answer",
    "Question {0} (not in the question banks)",
    "No answers per question yet",
    "Close the class",
    "A closed class takes no more results; its board and this page stay.",
    "Reopen the class",
    "The class is closed. Reopen it to take results again.",
    "Change the settings",
    "Saving new settings starts the class again: results played under the old settings no longer count as class "
    "results.",
    "The same questions for everyone (drawn once, played in a fixed order)",
    "Save the settings",
    "The class is closed.",
    "The class is open again.",
    "The new settings are saved.",
    "Nothing changed: these are the current settings.",
    "This link opens no teacher's page. If a new link was made for your class, use that one.",
    "Choose at least one topic the question banks have.",
    "Choose a difficulty: easy, normal or hard.",
    "Choose only levels the question banks have.",
    "The same questions for everyone is either ticked or not.",
    "The question banks have no questions for these topics and levels.",
    "The form was not understood (field \"{0}\"). Reload the page and try again.",
    "Back to the teacher's page"};

// Marks belong to the values, not to their place in the sentence: in the rule for the hardest
// topics "{0}" is the number of answers and "{1}" the number of students in each language, so a
// translation may move a mark but not renumber it. "Aberta" and "Encerrada" are feminine because
// they describe "turma"; another noun for the class would change them too.
const TeacherTexts kPortuguese{
    &classTexts(PageLanguage::PT),
    "Página do professor do Zentrove",
    "Situação",
    "Aberta",
    "Encerrada",
    "Criada em (UTC)",
    "Quadro da turma",
    "Downloads",
    "Configuração",
    "Temas",
    "Tema",
    "Níveis das perguntas",
    "Todos os níveis",
    "Nenhum marcado: todos os níveis.",
    {"Nível 1 (básico)", "Nível 2 (intermediário)", "Nível 3 (avançado)"},
    "Nível {0}",
    "As mesmas perguntas para todos",
    "Sim: {0} perguntas em ordem fixa",
    "Não: as perguntas de cada aluno são sorteadas",
    "Revisão da configuração",
    "Alunos",
    "Tentativas",
    "Melhor resultado",
    "Acertos",
    "Ainda sem resultados da turma",
    "Temas mais difíceis",
    "Um tema entra na lista quando tem pelo menos {0} respostas de pelo menos {1} alunos; a menor proporção de "
    "acertos vem primeiro.",
    "Ainda poucas respostas",
    "Perguntas que a turma viu",
    "Pergunta",
    "Resposta errada mais escolhida",
    "Nenhuma resposta errada",
    "Pergunta {0} (fora dos bancos de perguntas)",
    "Ainda sem respostas por pergunta",
    "Encerrar a turma",
    "Uma turma encerrada não recebe mais resultados; seu quadro e esta página continuam.",
    "Reabrir a turma",
    "A turma está encerrada. Reabra-a para receber resultados de novo.",
    "Alterar a configuração",
    "Salvar uma nova configuração recomeça a turma: resultados jogados com a configuração anterior deixam de contar "
    "como resultados da turma.",
    "As mesmas perguntas para todos (sorteadas uma vez, jogadas em ordem fixa)",
    "Salvar a configuração",
    "A turma está encerrada.",
    "A turma está aberta de novo.",
    "A nova configuração foi salva.",
    "Nada mudou: esta já é a configuração atual.",
    "Este link não abre nenhuma página do professor. Se um novo link foi criado para a sua turma, use esse.",
    "Escolha pelo menos um tema que os bancos de perguntas tenham.",
    "Escolha uma dificuldade: fácil, normal ou difícil.",
    "Escolha apenas níveis que os bancos de perguntas tenham.",
    "As mesmas perguntas para todos: a opção está marcada ou não.",
    "Os bancos de perguntas não têm perguntas para estes temas e níveis.",
    "O formulário não foi entendido (campo \"{0}\"). Recarregue a página e tente de novo.",
    "Voltar à página do professor"};

// The braces around the level names fill an array of kNamedLevels entries. A fourth name would not
// compile, while a missing one would leave an empty name without an error, so raising that
// constant means adding a name in each table. The views point at string literals, which last as
// long as the program, so nothing here owns or frees text.
const TeacherTexts kSpanish{
    &classTexts(PageLanguage::SP),
    "Página del profesor de Zentrove",
    "Estado",
    "Abierta",
    "Cerrada",
    "Creada el (UTC)",
    "Tablero de la clase",
    "Descargas",
    "Configuración",
    "Temas",
    "Tema",
    "Niveles de las preguntas",
    "Todos los niveles",
    "Ninguno marcado: todos los niveles.",
    {"Nivel 1 (básico)", "Nivel 2 (intermedio)", "Nivel 3 (avanzado)"},
    "Nivel {0}",
    "Las mismas preguntas para todos",
    "Sí: {0} preguntas en orden fijo",
    "No: las preguntas de cada estudiante se sortean",
    "Revisión de la configuración",
    "Estudiantes",
    "Intentos",
    "Mejor resultado",
    "Aciertos",
    "Todavía no hay resultados de la clase",
    "Temas más difíciles",
    "Un tema entra en la lista cuando tiene al menos {0} respuestas de al menos {1} estudiantes; primero va la menor "
    "proporción de aciertos.",
    "Todavía pocas respuestas",
    "Preguntas que vio la clase",
    "Pregunta",
    "Respuesta incorrecta más elegida",
    "Ninguna respuesta incorrecta",
    "Pregunta {0} (no está en los bancos de preguntas)",
    "Todavía no hay respuestas por pregunta",
    "Cerrar la clase",
    "Una clase cerrada no recibe más resultados; su tablero y esta página siguen.",
    "Reabrir la clase",
    "La clase está cerrada. Reábrela para recibir resultados de nuevo.",
    "Cambiar la configuración",
    "Guardar una nueva configuración empieza la clase de nuevo: los resultados jugados con la configuración anterior "
    "dejan de contar como resultados de la clase.",
    "Las mismas preguntas para todos (sorteadas una vez, jugadas en orden fijo)",
    "Guardar la configuración",
    "La clase está cerrada.",
    "La clase está abierta de nuevo.",
    "La nueva configuración está guardada.",
    "Nada cambió: esta ya es la configuración actual.",
    "Este enlace no abre ninguna página del profesor. Si se creó un enlace nuevo para tu clase, usa ese.",
    "Elige al menos un tema que tengan los bancos de preguntas.",
    "Elige una dificultad: fácil, normal o difícil.",
    "Elige solo niveles que tengan los bancos de preguntas.",
    "Las mismas preguntas para todos: la opción está marcada o no.",
    "Los bancos de preguntas no tienen preguntas para estos temas y niveles.",
    "El formulario no se entendió (campo \"{0}\"). Recarga la página e inténtalo de nuevo.",
    "Volver a la página del profesor"};

}  // namespace

// The result refers to one of the constant tables, so a caller may keep the reference and copies
// no text.
const TeacherTexts& teacherTexts(PageLanguage language) {
    switch (language) {
        case PageLanguage::PT: return kPortuguese;
        case PageLanguage::SP: return kSpanish;
        // English leaves the switch instead of returning here, so it shares the final return with
        // a value that matches no case. Without a default label, a compiler can still warn when a
        // new language has no case.
        case PageLanguage::EN: break;
    }
    return kEnglish;
}

// Works on a copy of the pattern, one value at a time: the first value goes to "{0}", the second
// to "{1}" and so on. With "Yes: {0} questions in a fixed order" and the value "20" the result is
// "Yes: 20 questions in a fixed order". A mark without a value stays in the text as it is, and a
// value without a mark is ignored.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out(pattern);
    std::size_t index = 0;
    for (std::string_view value : values) {
        // The closing brace is part of the mark, so "{1}" does not match the start of "{10}".
        const std::string mark = "{" + std::to_string(index++) + "}";
        // Replaces each occurrence of the mark, not just the first. The search goes on behind the
        // inserted value, at + value.size(), so a value that contains its own mark, such as "{0}"
        // given for "{0}", is not found again and the loop ends. An empty value works too: the
        // search then goes on at the same place, where the mark is gone.
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size())) {
            out.replace(at, mark.size(), value);
        }
    }
    return out;
}

}  // namespace server
