#pragma once
// Everything game code needs to make and steer tweens.
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/ValueTweens.h"
