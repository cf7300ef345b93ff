// Picture answers on the real layouts, in real pixels: a verdict colours the answer's face and
// frame and shows its check or cross, and leaves the picture in its own colours, in the match
// and in its review; in the match no caption says what a picture shows, in the review the
// caption sits under the picture, never over it.
#include <gtest/gtest.h>

#include <algorithm>

#include "browser/question_browser.h"
#include "quiz/answer_marks.h"
#include "quiz/quiz_fixture.h"

namespace browser {
namespace {

using quiz::testing::Options;
using quiz::testing::QuizScreen;

constexpr float shakeOver = 0.5f;  // a wrong answer shakes the screen for a moment

// The three primary colours and three other sets: what the player must tell apart by colour.
gamedata::Card colourSets() {
    gamedata::Card c = quiz::testing::question(1, "Which set shows the primary colours of painting?", "c");
    c.imagem_a = "art_set_ogp.png";
    c.imagem_b = "art_set_rgb.png";
    c.imagem_c = "art_set_ryb.png";
    c.imagem_d = "art_set_bwg.png";
    return c;
}

Options rendered() {
    Options o;
    o.render = true;
    return o;
}

struct Box {
    int x0, y0, x1, y1;
};

// Where the picture of an answer is drawn: its square picture fitted into the picture child,
// one pixel in from each edge, where the picture's own edge is blended.
Box pictureBox(const platform::GameObject& button, const std::string& pictureName) {
    const platform::Rect r = button.child(pictureName)->worldRect;
    const float side = std::min(r.w, r.h);
    const float x = r.x + (r.w - side) / 2, y = r.y + (r.h - side) / 2;
    return {static_cast<int>(x) + 2, static_cast<int>(y) + 2, static_cast<int>(x + side) - 2,
            static_cast<int>(y + side) - 2};
}

int differing(const platform::Picture& a, const platform::Picture& b, const Box& box) {
    int count = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            auto at = static_cast<std::size_t>((y * a.width + x) * 4);
            if (!std::equal(&a.rgba[at], &a.rgba[at] + 3, &b.rgba[at])) ++count;
        }
    return count;
}

// A pixel of the answer frame, in its border left of the button.
std::array<std::uint8_t, 3> framePixel(const platform::Picture& p, const platform::GameObject& button) {
    const platform::Rect frame = button.parent()->worldRect;
    auto at = static_cast<std::size_t>((static_cast<int>(frame.y + frame.h / 2) * p.width + static_cast<int>(frame.x) + 4) * 4);
    return {p.rgba[at], p.rgba[at + 1], p.rgba[at + 2]};
}

bool overlap(const platform::Rect& a, const Box& b) {
    return a.x < b.x1 && b.x0 < a.x + a.w && a.y < b.y1 && b.y0 < a.y + a.h;
}

TEST(PictureAnswers, AWrongAnswerInTheMatchMarksFramesAndLeavesThePictures) {
    QuizScreen quiz(rendered());
    quiz.writeBank({{1, "Arts"}}, {colourSets()});
    quiz.open();
    quiz::Cards& cards = quiz.cards();
    quiz.t().frames(1);
    platform::Sprite before = quiz.engine().readScreen();
    ASSERT_TRUE(before);
    const int right = quiz.rightIndex(), wrong = quiz.wrongIndex();
    ASSERT_TRUE(quiz.answerWrong());
    quiz.t().advance(shakeOver);  // still in the pause, the marks on show
    platform::Sprite after = quiz.engine().readScreen();
    for (int k = 0; k < 4; ++k) {
        platform::GameObject& button = quiz.button(k);
        EXPECT_TRUE(button.child(cards.pictureName)->activeInHierarchy()) << k;
        EXPECT_FALSE(button.child("Label")->activeInHierarchy()) << "a caption would give the picture away";
        EXPECT_EQ(differing(*before, *after, pictureBox(button, cards.pictureName)), 0) << "answer " << k;
        // The verdict is in the frame's colour and in the mark beside it.
        EXPECT_NE(framePixel(*before, button), framePixel(*after, button)) << k;
        EXPECT_EQ(quiz.markShown(k, "quiz_check"), k == right) << k;
        EXPECT_EQ(quiz.markShown(k, "quiz_cross"), k == wrong) << k;
        EXPECT_EQ(quiz.frameColour(k), k == right ? cards.green : k == wrong ? cards.red : cards.bg) << k;
    }
}

TEST(PictureAnswers, TheReviewMarksFramesLeavesThePicturesAndCaptionsBelowThem) {
    QuizScreen screen(rendered());
    screen.writeBank({{1, "Arts"}}, {colourSets()});
    quiz::Cards::order = {1};
    quiz::Cards::answers = {"a"};
    screen.t().open("Galeria");
    auto* review = screen.t().object("Galeria/Canvas").getComponent<TestCard>();
    ASSERT_NE(review, nullptr);
    screen.t().frames(1);
    platform::Sprite marked = screen.engine().readScreen();
    // The same screen with every verdict taken off again.
    for (platform::Button* button : review->respostas) {
        quiz::colourAnswer(button, review->buttonColor);
        quiz::clearMark(button, review->markName);
    }
    screen.t().frames(1);
    platform::Sprite plain = screen.engine().readScreen();
    for (int k = 0; k < 4; ++k) {
        platform::GameObject& button = *review->respostas[static_cast<std::size_t>(k)]->owner;
        const Box picture = pictureBox(button, review->pictureName);
        EXPECT_EQ(differing(*marked, *plain, picture), 0) << "answer " << k;
        platform::GameObject& caption = *button.child("Label");
        EXPECT_TRUE(caption.activeInHierarchy()) << k;
        EXPECT_FALSE(caption.label->text.empty()) << k;
        EXPECT_FALSE(overlap(caption.worldRect, picture)) << "the caption covers picture " << k;
        const bool verdict = k == 0 || k == 2;  // the wrong answer given and the right one
        EXPECT_EQ(framePixel(*marked, button) != framePixel(*plain, button), verdict) << k;
    }
    quiz::Cards::order = {};
    quiz::Cards::answers = {};
}

}  // namespace
}  // namespace browser
