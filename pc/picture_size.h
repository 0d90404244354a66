// The size of the picture, 640 x 350 as in the EGA's high mode. Read by everything that draws
// or keeps a copy of the picture.
#pragma once

constexpr int screenWidth = 640;
constexpr int screenHeight = 350;
