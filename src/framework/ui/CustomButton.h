#pragma once
// Marker components that layouts name on buttons and on reward-detail panels.
// They carry no behaviour of their own: the screens find their objects by
// name, and the layout loader must know the names to build those layouts.

#include "engine/Component.h"

namespace GameFrameWork {

class CustomButton : public engine::Component {};

class RewardDetailCtrl : public engine::Component {};

}  // namespace GameFrameWork
