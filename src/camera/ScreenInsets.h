#pragma once
// The strips along the top and the bottom of the screen that the game's
// interface covers over the map (the quiz's question card above, its answer
// box and buttons below). What lies between them is where the player sees
// the map.

struct ScreenInsets {
  float top = 0;     // pixels down from the top edge
  float bottom = 0;  // pixels up from the bottom edge
};
