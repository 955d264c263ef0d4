// The jigsaw played with the pointer: pieces dragged from the tray onto the
// board, right squares snapping in, wrong ones jumping back, pictures in their
// cycle, and the prize that grows with the pictures done.
#include <string>

#include "core/game_codes.h"
#include "economy/show_effect.h"
#include "frontend/sound_bank.h"
#include "house_fixture.h"
#include "minigames/jigsaw.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"

namespace {

using pawhouse::JigsawManager;

// Plays the jigsaw through queued pointer events and real button clicks, then checks the board,
// the sounds, the stored coins and the play need. Most tests open the puzzle on a loaded house and
// drag the piece on offer, TagPicture, to a canvas point; a right drop puts the next piece on
// offer, so nine right drops finish a picture. From there the Next button goes on to another
// picture and Finish leads to the prize. The house is hidden while the puzzle is open and must be
// shown again after it closes.
class Jigsaw : public HouseFixture {
protected:
    void open() {
        seedCat(60);
        loadHouse();
        runFrames(2);
        jig().ShowJigsaw();
        runFrames(1);
    }
    // Looks the component up on the loaded root, so loadHouse must have run first.
    JigsawManager& jig() { return *root().getComponent<JigsawManager>(); }
    pw::Canvas& canvas() { return *component<pw::Canvas>("Canvas"); }
    glm::vec2 screenOf(glm::vec2 canvasPoint) { return pw::ui::canvasToScreen(canvas(), canvasPoint); }
    glm::vec3 pieceAt() { return jig().TagPicture->transform().localPosition(); }

    // Drags the piece on offer so that its centre lands on a canvas point.
    void dropAt(glm::vec2 canvasPoint) {
        pw::GameObject* piece = jig().TagPicture;
        ASSERT_NE(piece, nullptr);
        glm::vec2 from;
        ASSERT_TRUE(pw::ui::screenPoint(*piece, from));
        glm::vec2 centre;
        ASSERT_TRUE(pw::ui::canvasPoint(*piece, centre));
        // The point where the pointer grabs the piece need not be its centre, so the same offset
        // is kept at the release: grabbed 5 pixels right of the centre, the piece is let go 5
        // pixels right of the target, and its centre lands on the target.
        const glm::vec2 to = screenOf(canvasPoint) + (from - screenOf(centre));
        auto& input = world().service<pw::Input>();
        input.queuePointerDown(from);
        runFrames(1);
        // Six moves, one a frame, like a real drag; the last has i / 6 = 1 and so ends exactly on
        // the release point.
        for (int i = 1; i <= 6; ++i) {
            input.queuePointerMove(from + (to - from) * (static_cast<float>(i) / 6.0f));
            runFrames(1);
        }
        input.queuePointerUp(to);
        runFrames(1);
    }
    void placeRight() {
        const glm::vec3 p = JigsawManager::place(jig().TagPictureId);
        dropAt({p.x, p.y});
    }
    void finishPicture() {
        // Each right drop changes TagPicture and TagPictureId, so placeRight looks up a new target
        // every time round.
        for (int i = 0; i < 9; ++i) placeRight();
    }
    // Counts the plays of the sound's clip in the whole log, so tests take a reading first and
    // compare with it afterwards.
    int plays(int gameSound) {
        const std::string clip = pawhouse::houseEffectBank()[gameSound];
        int n = 0;
        for (const auto& p : pw::audio::playLog()) n += p.clip == clip;
        return n;
    }
};

TEST_F(Jigsaw, OpensOnTheDogWithOnePieceWaitingOnTheTray) {
    open();
    EXPECT_TRUE(shown("Canvas/Jigsaw"));
    EXPECT_EQ(jig().Jigswa_No, 0);
    EXPECT_EQ(sprite("Canvas/Jigsaw/Jigsaw/ImageTag"), "Jigsaw/dog");
    EXPECT_EQ(sprite("Canvas/Jigsaw/Jigsaw/JsBg/Js"), "Jigsaw/dog_bg");
    // Nine pieces make a picture; with one on offer, eight are left to draw.
    EXPECT_EQ(jig().cur_jigsaw.size(), 8u);
    EXPECT_EQ(jig().TagPicture->name(), "0");
    EXPECT_EQ(pieceAt(), JigsawManager::kStart);
    EXPECT_EQ(sprite("Canvas/Jigsaw/0/art"), "Jigsaw/dog_" + std::to_string(jig().TagPictureId));
    EXPECT_FALSE(shown("Canvas/Jigsaw/Jigsaw/ToNext/Finish"));
}

TEST_F(Jigsaw, TheMiniGamePanelLeadsToThePuzzleOverAHiddenHouse) {
    seedCat(60);
    loadHouse();
    root().WaitGoToPlayRoom();
    root().CloseSignReward();
    runFrames(2);
    // The mini game panel has to be open before its jigsaw card can be clicked.
    root().ManagerUI(12);
    runFrames(1);
    root().IsChinese = false;
    click("Canvas/LittleGame/card/jigsaw");
    EXPECT_TRUE(shown("Canvas/Jigsaw"));
    EXPECT_FALSE(shown("Canvas/LittleGame"));
    EXPECT_FALSE(shown("MainGame/AllGameObject")) << "the puzzle covers the house";
    ASSERT_NE(jig().TagPicture, nullptr);
    root().CloseSignReward();
    EXPECT_FALSE(shown("Canvas/Jigsaw"));
    EXPECT_TRUE(shown("MainGame/AllGameObject"));
}

TEST_F(Jigsaw, ABusyCatOpensNoPuzzleAndLeavesTheHouseShown) {
    seedCat(60);
    loadHouse();
    runFrames(2);
    // Any puzzle opened now would interrupt the cat, so ShowJigsaw must return without choosing a
    // piece, which is why TagPicture stays null.
    cat().CatStateAnima = pawhouse::catstate::SeasonalBox;
    jig().ShowJigsaw();
    runFrames(1);
    EXPECT_FALSE(shown("Canvas/Jigsaw"));
    EXPECT_TRUE(shown("MainGame/AllGameObject")) << "no panel opened, so nothing may hide the house";
    EXPECT_EQ(jig().TagPicture, nullptr);
}

TEST_F(Jigsaw, APieceDroppedOnAWrongSquareOrTheTrayJumpsBackAndStaysOnOffer) {
    open();
    pw::GameObject* piece = jig().TagPicture;
    // Adding 4 modulo 9 gives a valid square that is never the piece's own: 7 becomes 2.
    const int wrong = (jig().TagPictureId + 4) % 9;
    const int backs = plays(11);
    const glm::vec3 w = JigsawManager::place(wrong);
    dropAt({w.x, w.y});
    EXPECT_EQ(pieceAt(), JigsawManager::kStart);
    EXPECT_EQ(plays(11), backs + 1);
    EXPECT_EQ(jig().TagPicture, piece);
    EXPECT_TRUE(shown("Canvas/Jigsaw/0/shadow")) << "lifted again";

    // A short way from where the piece rests, so still over the tray, which has the number 9, one
    // past the squares 0 to 8.
    dropAt({JigsawManager::kStart.x + 20, JigsawManager::kStart.y + 10});
    EXPECT_EQ(jig().CurPictureId, 9) << "the tray";
    EXPECT_EQ(pieceAt(), JigsawManager::kStart);
    EXPECT_EQ(plays(11), backs + 2);

    // Over its own square but far from its middle: not placed either.
    const glm::vec3 own = JigsawManager::place(jig().TagPictureId);
    // 150 units off centre is too far to snap, while the next test snaps from 50 units away.
    dropAt({own.x + 150, own.y});
    EXPECT_EQ(pieceAt(), JigsawManager::kStart);
    EXPECT_TRUE(jig().got_jigsaws.empty());
}

TEST_F(Jigsaw, ARightDropSnapsAndTheNinthShowsTheButtonsAndCountsTheTask) {
    open();
    const int square = jig().TagPictureId;
    pw::GameObject* first = jig().TagPicture;
    const glm::vec3 own = JigsawManager::place(square);
    // 40 across and 30 down is 50 units from the middle: close enough to be accepted, but far
    // enough to show that the piece is moved onto its exact place.
    dropAt({own.x + 40, own.y - 30});
    EXPECT_EQ(first->transform().localPosition(), own) << "snapped onto its place";
    // With its drag component off, a placed piece can no longer be pulled from the board.
    EXPECT_FALSE(first->getComponent<pawhouse::UGUIDrag>()->enabled());
    ASSERT_NE(jig().TagPicture, first);
    EXPECT_EQ(pieceAt(), JigsawManager::kStart) << "the next piece waits";

    // Starts at 1 because the first piece is already in place; eight more make nine.
    for (int i = 1; i < 9; ++i) placeRight();
    EXPECT_EQ(jig().got_jigsaws.size(), 9u);
    EXPECT_EQ(jig().JigsawCount, 1);
    EXPECT_TRUE(shown("Canvas/Jigsaw/Jigsaw/ToNext/Finish"));
    EXPECT_TRUE(shown("Canvas/Jigsaw/Jigsaw/ToNext/Next"));
    EXPECT_EQ(store().getInt("cat1_task_type2_count", 0), 1) << "one game played";
}

TEST_F(Jigsaw, AVisitHoldsThreePicturesInTheirCycle) {
    open();
    finishPicture();
    click("Canvas/Jigsaw/Jigsaw/ToNext/Next");
    EXPECT_EQ(sprite("Canvas/Jigsaw/Jigsaw/ImageTag"), "Jigsaw/cat");
    EXPECT_FALSE(shown("Canvas/Jigsaw/Jigsaw/ToNext/Finish"));
    // The new picture is checked and played a frame after the click, when the pieces of the last
    // one no longer count.
    runFrames(1);
    EXPECT_EQ(jig().got_jigsaws.size(), 0u);
    finishPicture();
    click("Canvas/Jigsaw/Jigsaw/ToNext/Next");
    EXPECT_EQ(sprite("Canvas/Jigsaw/Jigsaw/ImageTag"), "Jigsaw/fish");
    runFrames(1);
    finishPicture();
    EXPECT_EQ(jig().JigsawCount, 3);
    EXPECT_TRUE(shown("Canvas/Jigsaw/Jigsaw/ToNext/Finish"));
    EXPECT_FALSE(shown("Canvas/Jigsaw/Jigsaw/ToNext/Next")) << "three is the most";
}

// The pictures finished in one visit, and the gold and play points they should pay.
struct PrizeCase {
    int pictures, gold, play;
};

class JigsawPrize : public Jigsaw, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(JigsawPrize, FinishingPaysByThePicturesDoneAndClosesThePuzzle) {
    const PrizeCase& c = GetParam();
    open();
    for (int i = 0; i < c.pictures; ++i) {
        // Next is clicked between pictures and not after the last, so Finish is pressed with
        // exactly c.pictures done.
        if (i > 0) {
            click("Canvas/Jigsaw/Jigsaw/ToNext/Next");
            runFrames(1);
        }
        finishPicture();
    }
    // Taken before Finish so that the check at the end measures the prize alone.
    const int play = root().cat_play_value;
    click("Canvas/Jigsaw/Jigsaw/ToNext/Finish");
    auto* prize = root().getComponent<pawhouse::ShowEffect>();
    ASSERT_TRUE(prize->isOpen());
    EXPECT_EQ(prize->curitemid, 1);
    EXPECT_EQ(prize->curcount, c.gold);
    EXPECT_EQ(prize->MoodCount, c.play);
    // The coins and the house are checked once the prize window is closed; the play need gets two
    // more seconds to rise.
    prize->CloseEffect();
    EXPECT_EQ(store().getInt("cat1_coin_golds", 0), c.gold);
    EXPECT_FALSE(shown("Canvas/Jigsaw"));
    EXPECT_TRUE(shown("MainGame/AllGameObject"));
    runSeconds(2);
    EXPECT_EQ(root().cat_play_value, play + c.play);
}

// The first picture pays 20 gold and each further one 25: 20, 45, 70. The play need gets 10 a
// picture.
INSTANTIATE_TEST_SUITE_P(Pictures, JigsawPrize,
                         ::testing::Values(PrizeCase{1, 20, 10}, PrizeCase{2, 45, 20}, PrizeCase{3, 70, 30}));

TEST_F(Jigsaw, ReopeningContinuesTheCycleAndClearsTheBoard) {
    open();
    // Leaves the dog unfinished with one piece placed, so that the reopening has both a placed
    // piece and a waiting one to clear away.
    placeRight();
    root().CloseSignReward();
    jig().ShowJigsaw();
    runFrames(1);
    EXPECT_EQ(sprite("Canvas/Jigsaw/Jigsaw/ImageTag"), "Jigsaw/cat");
    EXPECT_TRUE(jig().got_jigsaws.empty());
    int pieces = 0;
    // Counts both names a piece can have here, so a piece left over from the first visit would
    // raise the count above 1.
    for (const auto& c : find("Canvas/Jigsaw")->children()) pieces += c->name() == "1" || c->name() == "0";
    EXPECT_EQ(pieces, 1) << "only the new piece on offer";
}

TEST_F(Jigsaw, LeavingByTheBackKeyPaysNothing) {
    open();
    // A finished picture would pay 20 gold through Finish, so the zero coins below come from the
    // way out and not from an empty board.
    finishPicture();
    root().ShowLittleGameReturn();
    root().CloseLittleGameReturnYES();
    runFrames(1);
    EXPECT_FALSE(shown("Canvas/Jigsaw"));
    EXPECT_FALSE(root().getComponent<pawhouse::ShowEffect>()->isOpen());
    EXPECT_EQ(store().getInt("cat1_coin_golds", 0), 0);
}

}  // namespace
