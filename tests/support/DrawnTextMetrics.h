#pragma once

namespace tests {

// For the life of the object, labels measure text with the snapshot renderer's real font metrics,
// as the front end does, so a layout test sees the same breaks and truncations as a person.
class DrawnTextMetrics {
 public:
  DrawnTextMetrics();
  ~DrawnTextMetrics();
  DrawnTextMetrics(const DrawnTextMetrics&) = delete;
  DrawnTextMetrics& operator=(const DrawnTextMetrics&) = delete;
};

}  // namespace tests
