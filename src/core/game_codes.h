#pragma once
// One name for each number the game passes around: the cat's behaviour codes,
// room ids, panel ids, task kinds, need codes and the sound and music numbers.
// The reflected fields that hold them (CatStateAnima, roomid, ...) stay int, so
// these are plain int constants, not enums: scene documents, the automation
// driver and saved data see the same numbers as before.

namespace pawhouse {

// CatController.CatStateAnima: 0 means free, any other value busy.
namespace catstate {
inline constexpr int Free = 0;
inline constexpr int RoomAction = 1;      // eating, sleeping, litter box, toys...
inline constexpr int TimeRewardBox = 11;  // the time-reward gift box is out
inline constexpr int Bathtub = 30;        // the bathtub view
inline constexpr int Leaving = 100;       // leaving for the play room, or a potion celebration
inline constexpr int OneOff = 103;        // a one-off animation (cheer, juicer, refusal...)
inline constexpr int Swing = 104;         // on the play-room swing
inline constexpr int SeasonalBox = 311;   // the seasonal gift box is out
}  // namespace catstate

// GameRoot.roomid; 0..4 also index GameRoot.Rooms.
namespace room {
inline constexpr int Living = 0;
inline constexpr int Kitchen = 1;
inline constexpr int Bedroom = 2;
inline constexpr int Bathroom = 3;
inline constexpr int PlayRoom = 4;
inline constexpr int Bathtub = 30;  // the bathtub view inside the bathroom
inline constexpr int Count = 5;     // rooms with a node of their own
}  // namespace room

// Panel ids of GameRoot.ManagerUI: the index into GameRoot.UI_Interface.
namespace panel {
inline constexpr int MainUI = 0;
inline constexpr int Toolbar = 1;
inline constexpr int Jigsaw = 2;
inline constexpr int TimeReward = 3;
inline constexpr int MagicCat = 4;
inline constexpr int Task = 5;
inline constexpr int Setting = 6;
inline constexpr int Shopping = 7;
inline constexpr int Photo = 8;
inline constexpr int FittingRoom = 9;
inline constexpr int Furnitures = 10;
inline constexpr int SignReward = 11;
inline constexpr int LittleGame = 12;  // the mini-game chooser
inline constexpr int Count = 13;
}  // namespace panel

// TaskInfo.Type; kind k sits in slot k - 1.
namespace taskkind {
inline constexpr int Feed = 1;
inline constexpr int PlayGames = 2;
inline constexpr int Wash = 3;
inline constexpr int Sleep = 4;
inline constexpr int Toys = 5;
inline constexpr int Pet = 6;
inline constexpr int Count = 6;
}  // namespace taskkind

// GameRoot.cur_state: the StateInfo row whose decay rates apply.
namespace reststate {
inline constexpr int Normal = 1;
inline constexpr int Asleep = 2;
inline constexpr int Sofa = 3;
}  // namespace reststate

// GameRoot.cat_want_state: the need the cat asks for.
namespace want {
inline constexpr int None = 0;
inline constexpr int Toilet = 1;
inline constexpr int Bath = 2;
inline constexpr int Eat = 3;
inline constexpr int Sleep = 4;
inline constexpr int Play = 5;
}  // namespace want

// GameRoot.changevaluetype: the need an animated increase raises.
namespace change {
inline constexpr int None = 0;
inline constexpr int Play = 1;
inline constexpr int Eat = 2;
inline constexpr int Toilet = 3;
inline constexpr int Sleep = 4;
inline constexpr int Bath = 5;
}  // namespace change

// Effects of the main bank, played with AudioController.PlayGameSound.
namespace sound {
inline constexpr int BallHit = 0;
inline constexpr int PhotoTaken = 1;
inline constexpr int FishTap = 2;
inline constexpr int GiftBoxTap = 3;
inline constexpr int FoodLandsSmall = 4;
inline constexpr int FoodLandsLarge = 5;
inline constexpr int TaskDone = 6;
inline constexpr int BedroomLight = 7;
inline constexpr int PlayRoomDoor = 8;
inline constexpr int FishSplash = 9;
inline constexpr int PanelOpen = 10;
inline constexpr int PanelClose = 11;
inline constexpr int FlowerCoins = 12;
inline constexpr int RewardShown = 13;
inline constexpr int LevelUp = 14;  // also the jigsaw's buttons appearing
inline constexpr int CoinsCaught = 15;
inline constexpr int SignInTaken = 16;
inline constexpr int ToiletDoor = 18;
inline constexpr int BathBubble = 19;
inline constexpr int AlarmClock = 21;
inline constexpr int IceCreamMachine = 22;
inline constexpr int IceBoxClose = 23;
inline constexpr int IceBoxOpen = 24;
inline constexpr int FlowerTouch = 26;
inline constexpr int Juicer = 27;
inline constexpr int BubbleGold = 28;
inline constexpr int WatchPhone = 29;
inline constexpr int WatchTv = 30;
inline constexpr int GiftBoxOpen = 32;
inline constexpr int GiftBoxAppear = 33;
inline constexpr int MagicBoxOpen = 34;
inline constexpr int Click = 70;
inline constexpr int FoodBought = 73;
inline constexpr int RewardConfirmed = 74;
inline constexpr int JigsawDone = 75;
inline constexpr int MagicHatDraw = 76;
inline constexpr int JigsawPiece = 77;
}  // namespace sound

// The cat's voices the code plays itself (AudioController.PlayCatSound); the
// animation documents name the others by number.
namespace catsound {
inline constexpr int LevelUpCheer = 68;
inline constexpr int WakeStretch = 71;
inline constexpr int FoodFly = 92;
}  // namespace catsound

// AudioController.PlayMusic.
namespace music {
inline constexpr int House = 0;
inline constexpr int Play = 1;  // the play room and the mini-games
}  // namespace music

// AudioController.PlaySound, the looping effect channel.
namespace loopsound {
inline constexpr int ShowerWater = 0;
}  // namespace loopsound

// LoadAudioController.PlaySound on the start screen.
namespace startsound {
inline constexpr int Start = 0;
inline constexpr int Button = 1;
}  // namespace startsound

}  // namespace pawhouse
