#pragma once
#include <SDL2/SDL.h>
#include "engine/ok.h"
