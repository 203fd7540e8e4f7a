#pragma once
#include "engine/ok.h"
