#pragma once
// The strips along the edges of the screen that the game's interface covers
// over the map (the quiz's question card above, its answer box and buttons
// below; in a wide window, the column of the screens at the side). What lies
// between them is where the player sees the map.

struct ScreenInsets {
  float top = 0;     // pixels down from the top edge
  float bottom = 0;  // pixels up from the bottom edge
  float left = 0;    // pixels in from the left edge
  float right = 0;   // pixels in from the right edge
};
