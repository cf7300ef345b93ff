// Screen tests of drawing and showing questions: `order`, the shuffle's wiring, the
// statement picture and its frame, answer pictures and the zoom layer.
#include <array>

#include "quiz/quiz_fixture.h"

namespace quiz {
namespace {

using testing::Options;
using testing::question;
using testing::QuizScreen;

constexpr const char* statementPicture = "geo_earth_layers.png";
constexpr const char* answerPicture = "astro_galaxy_elliptical.png";

TEST(QuizOrder, NoIdTwiceInAMatch) {
    QuizScreen quiz(Options{.chances = gamedata::chancesTraining, .grupos = "{\"Grupos\":[2,7]}"});
    quiz.open();
    for (int i = 0; i < 40; ++i) {
        if (i % 3 == 0) quiz.rightThenNext();
        else quiz.wrongThenNext();
    }
    EXPECT_EQ(Cards::order.size(), 41u);
    EXPECT_TRUE(testing::unique(Cards::order));
    EXPECT_EQ(quiz.cards().topicsTotal.size(), 41u);
    for (std::int32_t group : quiz.cards().topicsTotal) EXPECT_TRUE(group == 2 || group == 7) << group;
    // Late in a match a draw often repeats its query: P / (P - s) queries on average.
    EXPECT_GT(quiz.cards().queriesRun(), quiz.cards().draws());
}

TEST(QuizOrder, ANewMatchStartsANewListThatOutlivesTheScreen) {
    QuizScreen quiz;
    quiz.open();
    quiz.rightThenNext();
    ASSERT_EQ(Cards::order.size(), 2u);
    auto last = Cards::order;
    quiz.t().engine().screens().loadScene("Start");
    quiz.t().frames(1);
    EXPECT_EQ(Cards::order, last);  // for the question browser
    quiz.open();
    EXPECT_EQ(Cards::order.size(), 1u);
}

// On each seed: every button shows the answer its list position names, carries exactly one
// handler of the controller, and a press on position k judges letter k.
TEST(QuizShuffle, EachButtonsHandlerNamesTheLetterItShows) {
    std::array<std::set<std::string>, 4> placesOfLetter;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        QuizScreen quiz(Options{.seed = seed});
        quiz.open();
        Cards& c = quiz.cards();
        for (int draw = 0; draw < 3; ++draw) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(platform::firstLabel(quiz.button(k))->text, c.card.getEnunciado(k));
                EXPECT_EQ(c.respostas[static_cast<std::size_t>(k)]->onClick.handlerCount(), 1u);
                placesOfLetter[static_cast<std::size_t>(k)].insert(quiz.button(k).parent()->name());
            }
            std::set<platform::Button*> distinct(c.respostas.begin(), c.respostas.end());
            EXPECT_EQ(distinct.size(), 4u);
            // A press on the button of the right letter counts; the others cost time.
            std::int32_t progress = quiz.pref(gamedata::keys::Progreso);
            float time = c.timeLeft;
            int k = static_cast<int>((seed + static_cast<std::uint32_t>(draw)) % 4);
            c.respostas[static_cast<std::size_t>(k)]->click();
            if (k == quiz.rightIndex()) {
                EXPECT_EQ(quiz.pref(gamedata::keys::Progreso), progress + 1) << seed;
                EXPECT_EQ(c.timeLeft, time);
            } else {
                EXPECT_EQ(quiz.pref(gamedata::keys::Progreso), progress) << seed;
                EXPECT_EQ(c.timeLeft, time - c.penalty);
            }
            quiz.t().advance(testing::pause);
        }
    }
    // The shuffle moves every letter over every place on screen.
    for (const auto& places : placesOfLetter) EXPECT_EQ(places.size(), 4u);
}

TEST(QuizShuffle, SevenMovesFromThePreviousArrangement) {
    QuizScreen quiz;
    quiz.open();
    Cards& c = quiz.cards();
    auto before = c.respostas;
    // The same seven draws applied by hand to the previous arrangement give the new one.
    platform::Random replay(0);
    quiz.engine().random().seed(99);
    replay.seed(99);
    c.shuffle();
    for (int move = 0; move < 7; ++move) {
        int k = replay.range(0, 4);
        auto taken = before[static_cast<std::size_t>(k)];
        before.erase(before.begin() + k);
        before.push_back(taken);
    }
    EXPECT_EQ(c.respostas, before);
    for (auto* b : c.respostas) EXPECT_EQ(b->onClick.handlerCount(), 1u);
}

TEST(QuizPicture, TheFrameIsHiddenWithoutAPictureAndShownAgainWithOne) {
    QuizScreen quiz;
    auto withPicture = question(1, "With picture");
    withPicture.img_url = statementPicture;
    quiz.writeBank({{1, "Geology"}}, {question(1, "Plain"), withPicture});
    quiz.open();
    Cards& c = quiz.cards();
    std::set<bool> seen;
    bool previous = false;
    std::vector<std::pair<bool, bool>> transitions;
    for (int draw = 0; draw < 4; ++draw) {
        bool has = c.card.img_url == statementPicture;
        EXPECT_EQ(quiz.shown("Card/Picture"), has) << draw;
        if (has) {
            ASSERT_NE(c.imagem->sprite, nullptr);
            EXPECT_EQ(c.imagem->sprite->name, "geo_earth_layers");
            EXPECT_TRUE(c.imagem->keepAspect);
        }
        // The statement takes the whole card without a picture, the part above it with one.
        quiz.t().frames(1);
        EXPECT_EQ(quiz.object("Card/Statement").rect.h, has ? 152.0f : 404.0f);
        if (draw > 0) transitions.emplace_back(previous, has);
        previous = has;
        quiz.rightThenNext();
    }
    // With two questions the draws alternate, so the frame was hidden and shown again.
    EXPECT_NE(std::find(transitions.begin(), transitions.end(), std::make_pair(false, true)), transitions.end());
    EXPECT_NE(std::find(transitions.begin(), transitions.end(), std::make_pair(true, false)), transitions.end());
}

// The picture shows on the button's picture child, over the plain face, and the caption that
// would say what the picture is meant to show is not shown in the match.
TEST(QuizPicture, AnAnswerPictureShowsOnItsButtonUntilAQuestionWithout) {
    QuizScreen quiz;
    auto pictures = question(1, "Pictures");
    pictures.imagem_b = answerPicture;
    quiz.writeBank({{1, "Space"}}, {pictures, question(1, "Words")});
    quiz.open();
    Cards& c = quiz.cards();
    for (int draw = 0; draw < 4; ++draw) {
        quiz.t().frames(1);
        bool has = c.card.enunciado == "Pictures";
        for (int k = 0; k < 4; ++k) {
            auto& image = *quiz.button(k).image;
            platform::GameObject& picture = *quiz.button(k).child(c.pictureName);
            platform::GameObject& label = *quiz.button(k).child("Label");
            EXPECT_EQ(image.sprite, c.buttonSprite) << k;
            EXPECT_FALSE(image.keepAspect) << k;
            if (has && k == 1) {
                ASSERT_TRUE(picture.activeSelf());
                ASSERT_NE(picture.image->sprite, nullptr);
                EXPECT_EQ(picture.image->sprite->name, "astro_galaxy_elliptical");
                EXPECT_TRUE(picture.image->keepAspect);
                EXPECT_FALSE(label.activeSelf());
            } else {
                EXPECT_FALSE(picture.activeSelf()) << k;
                EXPECT_TRUE(label.activeSelf()) << k;
                EXPECT_EQ(quiz.button(k).scaleX, 1.0f);
                EXPECT_EQ(quiz.button(k).scaleY, 1.0f);
            }
        }
        // A scale set while a picture shows is reset for the next question without one.
        for (int k = 0; k < 4; ++k) quiz.button(k).scaleX = quiz.button(k).scaleY = 1.2f;
        quiz.rightThenNext();
    }
}

TEST(QuizZoom, ATapEnlargesThePictureAndASecondClosesIt) {
    QuizScreen quiz;
    auto withPicture = question(1, "With picture");
    withPicture.img_url = statementPicture;
    quiz.writeBank({{1, "Geology"}}, {withPicture});
    quiz.open();
    ASSERT_TRUE(quiz.shown("Card/Picture"));
    EXPECT_FALSE(quiz.shown("ZoomLayer"));
    ASSERT_TRUE(quiz.t().click("Quiz/Canvas/Card/Picture"));
    EXPECT_TRUE(quiz.shown("ZoomLayer"));
    auto& picture = quiz.object("ZoomLayer/Picture");
    EXPECT_TRUE(picture.activeSelf());
    ASSERT_NE(picture.image->sprite, nullptr);
    EXPECT_EQ(picture.image->sprite->name, "geo_earth_layers");
    EXPECT_TRUE(picture.image->keepAspect);
    ASSERT_TRUE(quiz.t().click("Quiz/Canvas/ZoomLayer"));
    EXPECT_FALSE(quiz.shown("ZoomLayer"));
}

TEST(QuizZoom, WithoutAPictureTheLayerShowsAndItsPictureStaysAsItWas) {
    QuizScreen quiz;
    quiz.writeBank({{1, "Words"}}, {question(1, "Plain")});
    quiz.open();
    auto& picture = quiz.object("ZoomLayer/Picture");
    auto before = picture.image->sprite;
    quiz.cards().zoom();
    quiz.t().frames(1);
    EXPECT_TRUE(quiz.shown("ZoomLayer"));
    EXPECT_EQ(picture.image->sprite, before);
    quiz.cards().zoomOut();
    EXPECT_FALSE(quiz.shown("ZoomLayer"));
}

TEST(QuizPicture, LoadAssetDropsTheExtension) {
    EXPECT_EQ(Cards::loadAsset("saturn.png"), "saturn");
    EXPECT_EQ(Cards::loadAsset("none.png"), "none");
    EXPECT_EQ(Cards::loadAsset(".png"), "");
    EXPECT_EQ(Cards::loadAsset("abc"), "");
    EXPECT_EQ(Cards::loadAsset(""), "");
}

}  // namespace
}  // namespace quiz
