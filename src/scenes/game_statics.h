#pragma once
// The game keeps a few statics (the advert set-up, the score, the joystick guard, the
// sound flags, the promotion state). A fresh process starts them as this leaves them:
// the soak test and the fuzz targets play many games in one process.
void resetGameStaticsForTests();
