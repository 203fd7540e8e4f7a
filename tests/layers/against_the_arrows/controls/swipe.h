#pragma once
#include "game/score.h"
