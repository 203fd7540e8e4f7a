#pragma once
#include <SDL2/SDL.h>
#include <string>
#include "engine/ok.h"
