#pragma once
// The space shooter's run on the scene's "Canvas": waves every two seconds, the
// two-minute clock, hit points, the result panel with its stars and the
// payment of gold and experience, written to the store at game over.
#include <string>
#include <vector>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
class Text;
}  // namespace pw

namespace pawhouse {

class OuterSpace : public pw::Component {
    PW_COMPONENT(OuterSpace)
public:
    static constexpr int kFullHp = 5;
    static constexpr int kRunSeconds = 120;

    int Score = 0;
    int Hp = kFullHp;
    float EnemyTime = 0;  // seconds to the next wave
    pw::GameObject* player = nullptr;
    pw::Text* ScoreText = nullptr;
    std::vector<pw::GameObject*> HpIcon;
    int GameTime = kRunSeconds;  // whole seconds left
    int GameType = 1;            // 0 a run in progress, 1 not running
    float TimeLess = 1;          // seconds to the clock's next tick
    pw::Text* LessTimeText = nullptr;
    std::vector<pw::GameObject*> Stars;
    pw::Text* Golds = nullptr;
    pw::Text* Exps = nullptr;
    pw::GameObject* win = nullptr;  // the result panel
    bool IsTimeOver = false;
    int now_gold = 0;
    int old_gold = 0;
    bool IsChange = false;
    float changeintime = 1;

    // The last sound asked for and how many so far (tests follow the sounds through them).
    int lastGameSound = -1;
    int gameSoundCount = 0;

    void start() override;
    void update() override;

    void testLangu();
    void StartGame();
    void Restart();
    void QuitMiniGame();
    void HpChange(int value);
    void ShowHpIcon(int n);
    void ScoreShow();
    void PlayGameSound(int id, float staytime, bool isloop);
    void AppearEnemy();
    void GameOver();
    void ShowStar(int type);
    void ShowStar1();
    void ShowStar2();
    void ShowStar3();
    void ShowChange();

    // A new copy of a resource under "Canvas", drawn over the sky and under the
    // ship and the panels; null (logged) when there is none.
    pw::GameObject* spawn(const std::string& resource);

    // "1:59", "1:05", "0:00".
    static std::string clockText(int seconds);

private:
    void showTimeLeft();
    void showFigures(int value);
    void beginCountdown();
};

}  // namespace pawhouse
