#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/DeviceProfile.h"

namespace platform::ui::frontend {

// How the program shows its screens: on which device, driven from where, with snapshots where.
struct FrontEndOptions {
  DeviceProfile device = DeviceProfile::phone();
  // Commands to replay instead of reading them from standard input.
  std::optional<std::filesystem::path> script;
  // Every screen drawn is also saved here as a PNG, and `snap` names are taken as inside it.
  std::optional<std::filesystem::path> snapshotDirectory;
  // What the camera sees: an image file, or a folder of them shown in name order, one each time
  // a camera starts.
  std::optional<std::filesystem::path> cameraFrames;
  // Width of the text drawing; 0 takes the terminal's (80 when there is none).
  int columns = 0;
};

// What the program's arguments said about the front end.
struct FrontEndArguments {
  FrontEndOptions options;
  // Arguments that are not the front end's, in their order, for the program to read.
  std::vector<std::string> others;
  std::string error;  // why the front end's arguments can't be used; empty when they can

  // Reads --device phone|pad, --script FILE, --snapshot-dir DIR and --camera FILE|DIR (also as
  // --name=value).
  static FrontEndArguments parse(const std::vector<std::string>& arguments);
  // The lines that describe these options, for the program's usage text.
  static std::string usage();
};

}  // namespace platform::ui::frontend
