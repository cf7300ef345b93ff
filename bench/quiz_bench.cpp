// The quiz screen: its headless frame time on the shipped layout and bank; the cost of one
// draw (the selection's questions in random order, of which the first is taken) for banks of
// 1,000, 10,000 and 100,000 questions; and how many such queries a draw late in a match runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "game/components.h"
#include "gamedata/card.h"
#include "gamedata/data_service_card.h"
#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "platform/backend/sdl_renderer.h"
#include "platform/services/files.h"
#include "platform/services/memory_preferences.h"
#include "core/sql/database.h"
#include "platform/testing/test_engine.h"
#include "quiz/cards.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* bankName = "DataBase-Zentrove_EN.db";
constexpr int groupsInBank = 8;
constexpr float frameSeconds = 1.0f / 60.0f;

// The query logs its text on every run; the figures leave it out.
class Discard : public platform::LogSink {
public:
    void write(platform::LogLevel, std::string_view) override {}
};

platform::ComponentRegistry& registry() {
    static platform::ComponentRegistry r = [] {
        platform::ComponentRegistry made;
        game::registerComponents(made);
        return made;
    }();
    return r;
}

// The quiz screen on the shipped assets, with the localization table of EN.json.
struct QuizGame {
    explicit QuizGame(bool render, const std::string& grupos, std::int32_t chances) {
        platform::testing::TestEngineOptions options;
        options.assetsFolder = platform::testing::builtAssetsFolder();
        options.render = render;
        game = std::make_unique<platform::testing::TestEngine>(registry(), options);
        manager = std::make_unique<localization::LocalizationManager>();
        localization::LocalizationManager::instance = manager.get();
        manager->LoadLocalizedText(gamedata::localizationFileName("EN"));
        game->prefs().setString(gamedata::keys::Database, bankName);
        game->prefs().setString(gamedata::keys::Grupos, grupos);
        game->prefs().setInt(gamedata::keys::Chances, chances);
        game->open("Quiz");
        cards = game->object("Quiz/Canvas").getComponent<quiz::Cards>();
    }
    ~QuizGame() {
        game.reset();
        manager.reset();
    }
    std::unique_ptr<platform::testing::TestEngine> game;
    std::unique_ptr<localization::LocalizationManager> manager;
    quiz::Cards* cards = nullptr;
};

enum class Redraw { AsInPlay, ClockEveryFrame, WholeEveryFrame };

// As in play the countdown changes the picture once a second. `ClockEveryFrame`: the clock
// changes every frame, and the software target draws its rectangle again; `WholeEveryFrame`:
// the whole canvas is drawn again every frame, as when a question comes.
void quizFrame(benchmark::State& state, bool render, Redraw redraw) {
    QuizGame quiz(render, "{\"Grupos\":[1,4]}", gamedata::chancesEasy);
    auto* renderer = dynamic_cast<platform::SdlRenderer*>(quiz.game->engine().renderer());
    for (auto _ : state) {
        if (redraw != Redraw::AsInPlay) quiz.cards->timeLeft += 1.0f;
        if (redraw == Redraw::WholeEveryFrame && renderer) renderer->redrawAll();
        quiz.game->engine().frame(frameSeconds);
    }
}

void BM_QuizFrameLogic(benchmark::State& state) { quizFrame(state, false, Redraw::AsInPlay); }
void BM_QuizFrameRendered(benchmark::State& state) { quizFrame(state, true, Redraw::AsInPlay); }
void BM_QuizFrameRedrawn(benchmark::State& state) { quizFrame(state, true, Redraw::ClockEveryFrame); }
void BM_QuizFrameRedrawnWhole(benchmark::State& state) { quizFrame(state, true, Redraw::WholeEveryFrame); }

// A bank of `count` questions spread over eight groups, made with the record layer.
std::string makeBank(const fs::path& folder, int count) {
    fs::create_directories(folder);
    std::string path = (folder / bankName).string();
    fs::remove(path);
    core::Database db(path);
    db.createTable<gamedata::Card>(core::kCardTable);
    db.createTable<gamedata::Group>(core::kGroupTable);
    // The game checks a bank for all three of its tables and reads one that lacks any as empty.
    db.createTable<gamedata::Group>(core::kLevelTable);
    db.execute("BEGIN");
    for (int g = 1; g <= groupsInBank; ++g)
        db.execute("INSERT INTO grupos (id, nome) VALUES (" + std::to_string(g) + ", 'Group " + std::to_string(g) + "')");
    for (int i = 0; i < count; ++i) {
        gamedata::Card c;
        c.grupo_id = i % groupsInBank + 1;
        c.nivel_id = 1;
        c.enunciado = "Which of these answers is the right one for question number " + std::to_string(i) + "?";
        c.img_url = c.imagem_a = c.imagem_b = c.imagem_c = c.imagem_d = c.imagem_e = "none.png";
        c.imagem_dica = c.imagem_comentario = "none.png";
        c.enunciado_a = "The first answer";
        c.enunciado_b = "The second answer";
        c.enunciado_c = "The third answer";
        c.enunciado_d = "The fourth answer";
        c.enunciado_e = "A fifth answer";
        c.correta = std::string(1, "abcd"[i % 4]);
        c.dica = "A short hint";
        c.comentario = "A short commentary";
        db.insert("perguntas", c);
    }
    db.execute("COMMIT");
    return path;
}

// A bank of `count` questions in a folder of its own, and the service over it with the empty
// selection: every question. The folder is made fresh for each run, so two runs on one machine
// never share (or remove) each other's bank.
struct BenchBank {
    explicit BenchBank(int count)
        : quiet(discard),
          folder("zentrove-bench-bank"),
          bankFile(makeBank(folder.path(), count)),
          files(folder.path().string(), folder.path().string()) {
        prefs.setString(gamedata::keys::Grupos, gamedata::emptySelection);
        service = std::make_unique<gamedata::DataServiceCard>(bankName, files, prefs);
    }
    ~BenchBank() { service.reset(); }
    Discard discard;
    platform::ScopedLogSink quiet;
    platform::testing::TemporaryFolder folder;
    std::string bankFile;
    platform::DesktopFiles files;
    platform::MemoryPreferences prefs;
    std::unique_ptr<gamedata::DataServiceCard> service;
};

// One draw's query over the whole bank, as the quiz runs it: the randomly ordered rows, of
// which only the first is read.
void BM_DrawQuery(benchmark::State& state) {
    BenchBank bank(static_cast<int>(state.range(0)));
    // A bank that did not open is an empty one, whose draw costs nothing: no figure at all.
    if (bank.service->countCards() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("the bank made for the draw has not every question");
        return;
    }
    for (auto _ : state) {
        std::int32_t first = 0;
        bank.service->eachCard([&](const gamedata::Card& row) {
            first = row.id;
            return false;
        });
        benchmark::DoNotOptimize(first);
    }
    state.counters["rows"] = static_cast<double>(bank.service->countCards());
}

// The whole list, as GetCards() still returns it, for comparison.
void BM_DrawQueryWholeList(benchmark::State& state) {
    BenchBank bank(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto cards = bank.service->GetCards();
        benchmark::DoNotOptimize(cards.front().id);
    }
}

// Draws after the fifteenth of a match, on the shipped bank: each repeats its query until
// a question not yet shown comes first, P / (P - s) times on average.
void BM_QueriesPerLateDraw(benchmark::State& state) {
    Discard discard;
    platform::ScopedLogSink quiet(discard);
    std::string grupos = state.range(0) == 1 ? "{\"Grupos\":[1]}" : "{\"Grupos\":[1,2,3,4,5,6,7,8]}";
    constexpr std::size_t lateFrom = 15;
    constexpr std::size_t lastShown = 25;
    std::int64_t queries = 0, draws = 0;
    double expected = 0.0;
    std::size_t selection = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QuizGame quiz(false, grupos, gamedata::chancesTraining);
        selection = quiz.cards->cards->countCards();
        state.ResumeTiming();
        while (quiz::Cards::order.size() < lastShown) {
            std::size_t shown = quiz::Cards::order.size();
            std::int64_t before = quiz.cards->queriesRun();
            quiz.cards->CARD();
            if (shown >= lateFrom) {
                queries += quiz.cards->queriesRun() - before;
                ++draws;
                expected += static_cast<double>(selection) / static_cast<double>(selection - shown);
            }
        }
    }
    state.counters["selection"] = static_cast<double>(selection);
    state.counters["queries_per_draw"] = static_cast<double>(queries) / static_cast<double>(draws);
    state.counters["expected"] = expected / static_cast<double>(draws);
}

}  // namespace

BENCHMARK(BM_QuizFrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuizFrameRendered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuizFrameRedrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuizFrameRedrawnWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawQuery)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawQueryWholeList)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueriesPerLateDraw)->Arg(1)->Arg(8)->Iterations(200)->Unit(benchmark::kMillisecond);
