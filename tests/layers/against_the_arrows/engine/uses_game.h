#pragma once
#include "game/score.h"
#include "engine/ok.h"
