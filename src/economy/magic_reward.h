#pragma once
// One box of the magic hat's lottery ("UI/prop_item_") and the spinning
// background behind the boxes.
#include "data/config_records.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace pw

namespace pawhouse {

class GameRoot;

class magicreward : public pw::Component {
    PW_COMPONENT(magicreward)
public:
    RewardInfo reward;
    int turnoverid = 0;  // 0 left, 1 middle, 2 right
    int rewardcount = 0;
    int select_reward = 0;  // the prize revealed when this box is tapped
    pw::Image* Icon = nullptr;
    pw::Image* ItemIcon = nullptr;
    pw::Text* Reward_Count = nullptr;
    pw::GameObject* Effect = nullptr;
    pw::GameObject* IconTT = nullptr;
    pw::GameObject* OpenBg = nullptr;
    pw::Animator* Anima = nullptr;
    bool isopenreward = false;
    bool isshowreward = false;
    bool isgetreward = false;
    int IsMoveReward = 0;  // an x the box slides to; 0 none
    GameRoot* UI_GameRoot = nullptr;
    pw::GameObject* _GameData = nullptr;

    void awake() override;
    void update() override;

    void ShowMagicReward(const RewardInfo& cur_reward, int animaid);
    void Open_Magic();
    void Show_Eather_Magic();
    void ShowMagicRewardNoGet(int otherid, int positionid);
    void GetIsShowReward();
    void open_magic_reward();
    void open_other_reward();
    void ShowRewardBG();

    // The saved prize of box position i: its row and amount.
    static const RewardInfo& prizeRow(int i);
    static int prizeCount(int i);

private:
    void bind();
    void showPrize(int prize);
    bool turnEdgeOn();
    bool bound_ = false;
};

class MagicEffectBG : public pw::Component {
    PW_COMPONENT(MagicEffectBG)
public:
    float rotationSpeed = 30;  // degrees per frame
    void update() override;
};

}  // namespace pawhouse
