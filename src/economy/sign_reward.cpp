#include "economy/sign_reward.h"

namespace pawhouse {

PW_REFLECT(SignReward) {
    r.method("StartSignReward", &SignReward::StartSignReward);
    r.method("IsGetSign", &SignReward::IsGetSign);
}

void SignReward::StartSignReward() {}

}  // namespace pawhouse
