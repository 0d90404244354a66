// PNG files of 8-bit RGB or RGBA pixels, both ways. Called by the headless host's picture dumps,
// by the icon tool, and by parvenna at start-up to read its window icon.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The file for width x height pixels of channels bytes each (3: RGB, 4: RGBA), rows top down.
// Empty when compression fails.
std::string EncodePNG(int width, int height, int channels, const std::vector<uint8_t>& pixels);
// The RGBA pixels of a file EncodePNG wrote with 4 channels; false for anything else.
bool DecodePNG(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba);
