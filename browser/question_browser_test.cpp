// The match review on the test engine with the real "Galeria" layout, over a small bank of
// the test's own and a match list set as the quiz screen leaves it.
#include "browser/question_browser.h"

#include <gtest/gtest.h>

#include "browser/browser_texts.h"
#include "quiz/quiz_fixture.h"

namespace browser {
namespace {

using quiz::testing::question;
constexpr const char* picture = "art_arch_round.png";  // a shipped picture

// Opens the review over a bank and a match list that each test chooses, and reads back what the
// layout then shows. For a match, bank() comes first and open() second, since the screen opens the
// bank as it starts; review is set only by open().
class Review : public ::testing::Test {
protected:
    // The match lists are static and outlive a test, so they are cleared before and after each
    // one; a match left by another test would otherwise show up here.
    Review() {
        quiz::Cards::order = {};
        quiz::Cards::answers = {};
    }
    ~Review() override {
        quiz::Cards::order = {};
        quiz::Cards::answers = {};
    }
    // Questions 1, 2, 3 … of group 1, right answers by letter.
    void bank(std::vector<gamedata::Card> questions) { screen.writeBank({{1, "Astronomy"}}, std::move(questions)); }
    // The lists must be in place before the screen opens, because start() and CARD() read them at
    // once. Each call points review at the component of the screen just opened. The method returns
    // void because ASSERT_NE needs that.
    void open(std::vector<std::int32_t> order, std::vector<std::string> answers = {}) {
        quiz::Cards::order = std::move(order);
        quiz::Cards::answers = std::move(answers);
        screen.t().open("Galeria");
        review = screen.t().object("Galeria/Canvas").getComponent<TestCard>();
        ASSERT_NE(review, nullptr);
    }
    platform::GameObject& object(const std::string& path) { return screen.t().object("Galeria/Canvas/" + path); }
    platform::GameObject& answer(int k) { return *review->respostas[static_cast<std::size_t>(k)]->owner; }
    // The button's face and its frame must both have the colour, so an answer with only its face
    // painted does not pass as green.
    bool green(int k) { return answer(k).image->color == review->green && answer(k).parent()->image->color == review->green; }
    bool red(int k) { return answer(k).image->color == review->red && answer(k).parent()->image->color == review->red; }
    bool plain(int k) {
        return answer(k).image->color == review->buttonColor && answer(k).parent()->image->color == review->buttonColor;
    }
    // The sprite of the answer's mark when it shows, "" when hidden.
    std::string mark(int k) {
        platform::GameObject* m = answer(k).child(review->markName);
        return m && m->activeSelf() && m->image->sprite ? m->image->sprite->name : "";
    }
    std::string position() { return review->navigation->text; }
    bool canNext() { return review->buttonNext->interactable; }
    bool canPrevious() { return review->buttonPrevious->interactable; }
    void next() { ASSERT_TRUE(screen.t().click("Galeria/Canvas/Navigation/Next")); }
    void previous() { ASSERT_TRUE(screen.t().click("Galeria/Canvas/Navigation/Previous")); }

    quiz::testing::QuizScreen screen;
    TestCard* review = nullptr;
};

TEST_F(Review, PagesFromTheFirstToTheLastQuestionAndBack) {
    bank({question(1, "First"), question(1, "Second"), question(1, "Third")});
    open({1, 2, 3});
    EXPECT_EQ(review->card.enunciado, "First");
    EXPECT_EQ(review->pergunta->text, "First");
    EXPECT_EQ(position(), "1/3");
    EXPECT_FALSE(canPrevious());
    EXPECT_TRUE(canNext());

    struct Step {
        bool forward;
        std::string statement, position;
        bool previous, next;
    };
    // The first three steps go forward from 1/3 and the last two back, so nav runs 2, 3, 3, 2, 1.
    // If the third step counted on to 4, the step back would still show the third question.
    const Step steps[] = {
        {true, "Second", "2/3", true, true},
        {true, "Third", "3/3", true, false},
        {true, "Third", "3/3", true, false},  // at the last position: the same question again
        {false, "Second", "2/3", true, true},
        {false, "First", "1/3", false, true},
    };
    for (const Step& s : steps) {
        // The disabled button takes no click: call the operation as its binding would.
        if (s.forward) review->Next();
        else review->Previous();
        screen.t().frames(1);
        EXPECT_EQ(review->pergunta->text, s.statement) << s.position;
        EXPECT_EQ(position(), s.position);
        EXPECT_EQ(canPrevious(), s.previous) << s.position;
        EXPECT_EQ(canNext(), s.next) << s.position;
    }
    review->Previous();  // at position 1: stays, and shows the first question again
    EXPECT_EQ(review->position(), 1);
    EXPECT_EQ(review->pergunta->text, "First");
    EXPECT_FALSE(canPrevious());
    // The buttons themselves page too.
    next();
    EXPECT_EQ(position(), "2/3");
    previous();
    EXPECT_EQ(position(), "1/3");
}

// With a count of 1, nav is neither above 1 nor below the count, so both buttons are off at the
// same time.
TEST_F(Review, AOneQuestionMatchCanPageNowhere) {
    bank({question(1, "Only")});
    open({1});
    EXPECT_EQ(position(), "1/1");
    EXPECT_FALSE(canPrevious());
    EXPECT_FALSE(canNext());
}

TEST_F(Review, MarksTheRightAnswerAndThePlayersWrongOne) {
    // The last question's right letter, "x", has no button, to test that CARD() marks nothing for
    // it.
    bank({question(1, "Q1", "c"), question(1, "Q2", "a"), question(1, "Q3", "d"), question(1, "Q4", "x")});
    // Wrong on the first, right on the second, no answer on the third (the bomb went off).
    open({1, 2, 3, 4}, {"b", "a"});
    // The right answer "c" is index 2 and the given "b" is index 1, so button 2 gets the check,
    // button 1 the cross, and button 0 stays plain.
    EXPECT_TRUE(green(2));
    EXPECT_EQ(mark(2), "quiz_check");
    EXPECT_TRUE(red(1));
    EXPECT_EQ(mark(1), "quiz_cross");
    EXPECT_TRUE(plain(0));
    EXPECT_EQ(mark(0), "");

    // From "c" to "a": only the first button is green, and nothing else keeps a mark.
    review->Next();
    EXPECT_TRUE(green(0));
    EXPECT_EQ(mark(0), "quiz_check");
    for (int k = 1; k < 4; ++k) {
        EXPECT_TRUE(plain(k)) << k;
        EXPECT_EQ(mark(k), "") << k;
    }

    // answers holds two entries and this question has index 2, so it counts as not answered and
    // gets no cross.
    review->Next();  // unanswered: the right answer alone
    EXPECT_TRUE(green(3));
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(plain(k) && mark(k).empty()) << k;

    review->Next();  // a right letter beyond the four buttons marks nothing
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(plain(k) && mark(k).empty()) << k;
    EXPECT_FALSE(screen.t().logged("Exception in TestCard.Next"));
}

// Each question says in words what became of it; every wrong answer given is crossed, the
// right one checked, whether or not it was given.
TEST_F(Review, SaysInWordsWhatBecameOfEachQuestion) {
    struct Case {
        std::string given;  // the letters answered, one per time the question was asked
        const char* verdict;
        std::vector<int> crossed;
    };
    // The right answer is "a", index 0. In "cd" both letters are wrong, so buttons 2 and 3 are
    // crossed and the last letter makes the verdict wrong; in "ca" the cross on 2 stays although
    // the last letter is right.
    const Case cases[] = {
        {"", texts::notAnswered, {}},  // the bomb went off, or the match was left, on it
        {"a", texts::answeredRight, {}},
        {"c", texts::answeredWrong, {2}},
        {"ca", texts::missedFirst, {2}},  // asked again once the selection ran out
        {"cd", texts::answeredWrong, {2, 3}},
        {"aa", texts::answeredRight, {}},
    };
    bank({question(1, "Q", "a")});
    for (const Case& c : cases) {
        open({1}, {c.given});
        platform::GameObject& verdict = object("Verdict");
        EXPECT_TRUE(verdict.activeInHierarchy()) << c.given;
        EXPECT_EQ(verdict.label->text, screen.text(c.verdict)) << c.given;
        // The comparison above would also hold if both sides gave the same missing-text message,
        // so that message is ruled out separately.
        EXPECT_NE(verdict.label->text, localization::missingText) << c.given;
        // Comparing through std::string matches the characters, not the addresses of the
        // constants. The two verdicts left over, not answered and missed at first, share one
        // colour.
        const platform::Color& colour = c.verdict == std::string(texts::answeredRight)   ? review->rightColour
                                        : c.verdict == std::string(texts::answeredWrong) ? review->wrongColour
                                                                                         : review->notAnsweredColour;
        EXPECT_EQ(verdict.label->color, colour) << c.given;
        EXPECT_TRUE(green(0)) << c.given;
        EXPECT_EQ(mark(0), "quiz_check") << c.given;
        for (int k = 1; k < 4; ++k) {
            bool crossed = std::find(c.crossed.begin(), c.crossed.end(), k) != c.crossed.end();
            EXPECT_EQ(red(k), crossed) << c.given << " " << k;
            EXPECT_EQ(mark(k), crossed ? "quiz_cross" : "") << c.given << " " << k;
        }
    }
    // No match to review: no verdict either.
    open({});
    EXPECT_FALSE(object("Verdict").activeInHierarchy());
}

TEST_F(Review, ShowsAndHidesThePictures) {
    gamedata::Card withPictures = question(1, "Pictured");
    withPictures.img_url = picture;
    withPictures.imagem_b = picture;
    // A question without pictures between two with them shows that the frame is hidden on the
    // second and comes back on the third.
    bank({withPictures, question(1, "Plain"), withPictures});
    open({1, 2, 3});
    platform::GameObject& frame = object("Card/Frame");
    EXPECT_TRUE(frame.activeSelf());
    EXPECT_EQ(review->imagem->spriteName, "art_arch_round");
    EXPECT_TRUE(review->imagem->keepAspect);
    // Held as a reference across paging: this same child must be hidden once the next question has
    // no picture for it.
    platform::GameObject& answerPicture = *answer(1).child(review->pictureName);
    EXPECT_TRUE(answerPicture.activeSelf());
    EXPECT_EQ(answerPicture.image->spriteName, "art_arch_round");
    EXPECT_TRUE(answerPicture.image->keepAspect);
    EXPECT_EQ(answer(1).image->spriteName, "ui_button");  // the face stays, under the picture
    EXPECT_EQ(answer(0).image->spriteName, "ui_button");
    EXPECT_FALSE(answer(0).child(review->pictureName)->activeSelf());

    review->Next();
    EXPECT_FALSE(frame.activeSelf());
    EXPECT_FALSE(answerPicture.activeSelf());
    EXPECT_EQ(answer(1).image->spriteName, "ui_button");
    EXPECT_FALSE(answer(1).image->keepAspect);

    review->Next();
    EXPECT_TRUE(frame.activeSelf());
}

TEST_F(Review, TheExplanationStartsHiddenOnEveryQuestion) {
    gamedata::Card first = question(1, "Q1");
    first.comentario = "Because of the first reason.";
    gamedata::Card second = question(1, "Q2");
    // An empty commentary makes the panel show the fallback text, which the last lines check.
    second.comentario = "";
    bank({first, second});
    open({1, 2});
    platform::GameObject& panel = object("Commentary");
    platform::Label& caption = *object("Actions/Explain/Caption").label;
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(caption.text, screen.text(texts::explain));

    ASSERT_TRUE(screen.t().click("Galeria/Canvas/Actions/Explain"));
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(review->commentary->text, "Because of the first reason.");
    EXPECT_EQ(caption.text, screen.text(texts::hideExplanation));
    EXPECT_FALSE(object("Commentary/Picture").activeSelf());  // "none.png" is no picture

    ASSERT_TRUE(screen.t().click("Galeria/Canvas/Actions/Explain"));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(caption.text, screen.text(texts::explain));

    review->Explain();
    review->Next();  // a new question starts with its explanation hidden
    EXPECT_FALSE(panel.activeSelf());
    // Paging cleared the flag, so this press opens the panel. Had the flag stayed set, the press
    // would close it and the fallback text would not be written.
    review->Explain();
    EXPECT_EQ(review->commentary->text, screen.text(texts::noExplanation));
}

TEST_F(Review, TheCommentaryPictureShowsWhenItIsPackaged) {
    gamedata::Card explained = question(1, "Q1");
    explained.imagem_comentario = picture;
    bank({explained});
    open({1});
    // The picture is loaded when the panel opens, so Explain() has to run before it can be
    // checked. The sprite's name has no extension: "art_arch_round.png" is cut to
    // "art_arch_round".
    review->Explain();
    EXPECT_TRUE(object("Commentary/Picture").activeSelf());
    EXPECT_EQ(review->commentaryPicture->spriteName, "art_arch_round");
}

TEST_F(Review, TheRankingButtonShowsOnlyAfterAWonMatch) {
    bank({question(1, "Q1")});
    // No stored result must act like a lost match: the key is deleted and start() falls back to 0.
    // Only a stored 1 leaves the button on show.
    const struct {
        const char* what;
        int win;  // -1: no stored result
        bool shown;
    } cases[] = {{"absent", -1, false}, {"lost", 0, false}, {"won", 1, true}};
    for (const auto& c : cases) {
        if (c.win < 0) screen.prefs().deleteKey(gamedata::keys::Win);
        else screen.prefs().setInt(gamedata::keys::Win, c.win);
        // start() reads the result once, so the screen has to be opened again after each change.
        open({1});
        EXPECT_EQ(object("Actions/Gallery").activeSelf(), c.shown) << c.what;
    }
}

TEST_F(Review, WithNoMatchItSaysSoAndCannotPage) {
    // No bank is written, since with an empty order start() opens none and CARD() goes straight to
    // showNothing().
    open({});
    EXPECT_TRUE(object("Empty").activeSelf());
    EXPECT_EQ(object("Empty").label->text, screen.text(texts::empty));
    EXPECT_NE(object("Empty").label->text, "Localized text not found");
    EXPECT_FALSE(canNext());
    EXPECT_FALSE(canPrevious());
    EXPECT_FALSE(review->buttonExplain->interactable);
    EXPECT_FALSE(object("Answers/A").activeSelf());
    EXPECT_FALSE(object("Card/Frame").activeSelf());
    // Each of these returns at once when the order is empty. Without that, Explain() would open a
    // panel with no question to explain.
    review->Next();
    review->Previous();
    review->Explain();
    EXPECT_EQ(position(), "0/0");
    EXPECT_FALSE(object("Commentary").activeSelf());
    for (const auto& line : screen.t().logTexts()) EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
}

TEST_F(Review, AQuestionGoneFromTheBankShowsTheOneBeforeAgain) {
    bank({question(1, "Q1")});
    // The bank holds only question 1, so 99 finds no card. CARD() then keeps the card it had,
    // while the position still moves to 2/2 and the log names the missing id.
    open({1, 99});
    review->Next();
    EXPECT_EQ(review->pergunta->text, "Q1");
    EXPECT_EQ(position(), "2/2");
    EXPECT_TRUE(screen.t().logged(platform::format(texts::questionMissing, 99)));
}

TEST_F(Review, BackOpensTheStartScreen) {
    bank({question(1, "Q1")});
    open({1});
    ASSERT_TRUE(screen.t().click("Galeria/Canvas/Back"));
    screen.t().frames(1);
    EXPECT_EQ(screen.engine().screens().activeName(), "Start");
}

TEST(ReviewNames, LoadAssetDropsTheExtension) {
    EXPECT_EQ(TestCard::loadAsset("moon_phases.png"), "moon_phases");
    // A name that is only an extension comes out empty, which spriteCreate() turns into no
    // picture.
    EXPECT_EQ(TestCard::loadAsset(".png"), "");
}

}  // namespace
}  // namespace browser

namespace browser {
namespace {

// The shipped screen over the shipped bank, in every language: every label on show has a
// text of that language, no layout or picture error, and the back key leads home.
class ReviewLanguages : public ::testing::TestWithParam<const char*> {};

TEST_P(ReviewLanguages, EveryLabelHasItsTextAndTheBackKeyLeadsHome) {
    const std::string language = GetParam();
    quiz::testing::QuizScreen screen;
    // Texts and bank must be of the same language and set before the screen opens, since start()
    // reads the database name and the first draw looks up its texts.
    screen.texts().LoadLocalizedText(gamedata::localizationFileName(language));
    screen.prefs().setString(gamedata::keys::Database, "DataBase-Zentrove_" + language + ".db");
    screen.prefs().setInt(gamedata::keys::Win, 1);
    // The first pass sees the screen with the panel hidden, the second with it open. Labels under
    // a hidden panel are passed over, so the second pass is needed to reach them.
    for (bool explained : {false, true}) {
        quiz::Cards::order = {101, 102, 103};
        quiz::Cards::answers = {"a", "b"};
        screen.t().open("Galeria");
        auto* review = screen.t().object("Galeria/Canvas").getComponent<TestCard>();
        ASSERT_NE(review, nullptr);
        if (explained) review->Explain();
        for (const auto& root : screen.engine().screens().screen("Galeria")->roots)
            platform::forEachObject(*root, [&](platform::GameObject& o) {
                if (!o.activeInHierarchy()) return;
                if (o.label) {
                    EXPECT_FALSE(o.label->text.empty()) << language << " " << o.path();
                    EXPECT_NE(o.label->text, localization::missingText) << language << " " << o.path();
                }
                // An image may have no sprite name, but one that names a sprite must also have it
                // loaded.
                if (o.image && !o.image->spriteName.empty()) {
                    EXPECT_TRUE(o.image->sprite) << o.path();
                }
            });
    }
    for (const auto& line : screen.t().log().lines())
        EXPECT_NE(line.level, platform::LogLevel::Error) << language << ": " << line.text;
    screen.t().key(platform::Key::Escape);
    screen.t().frames(1);
    EXPECT_EQ(screen.engine().screens().activeName(), "Start");
    // This test does not use the Review fixture, so it has to empty the static lists itself.
    quiz::Cards::order = {};
    quiz::Cards::answers = {};
}

INSTANTIATE_TEST_SUITE_P(Languages, ReviewLanguages, ::testing::Values("EN", "PT", "SP"));

}  // namespace
}  // namespace browser
