#pragma once
// A feature that includes a sibling feature.
#include "controls/swipe.h"
#include "engine/ok.h"
