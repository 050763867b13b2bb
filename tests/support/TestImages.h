#pragma once

#include <string>

namespace tests {

// Encoded images made at test time, as an image server would send them: `width` × `height`
// pixels of a solid colour.
std::string pngImage(int width, int height);
std::string jpegImage(int width, int height);

}  // namespace tests
