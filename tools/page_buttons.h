// The page's buttons under the picture, one for each button of the game's row, in its order:
// parvenna.js presses the k-th of the row for the k-th. Called by page_buttons.cpp, which the
// page's build runs, and by the test that the page follows the row.
#pragma once
#include <string>

#include "display/layout.h"

inline std::string PageButtons() {
  std::string html;
  for (int id = 0; id < rowButtonCount; ++id) {
    html += std::string("<button type=\"button\" disabled>") + buttonRow[id].label + "</button>";
  }
  return html;
}
