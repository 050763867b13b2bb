#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::media {

// Camera access as the user set it. `unknown` stands for a value the app does not know, such as
// one a newer system could add.
enum class AVAuthorizationStatus {
  notDetermined = 0,
  restricted = 1,
  denied = 2,
  authorized = 3,
  unknown = 4,
};

// The camera stand-in's device, kept in "Camera.json" at the app home's root so that a person
// or a test can try each road:
//   {"device": true,                  false: the device has no camera
//    "torch": true,                   false: its camera has no torch
//    "authorization": "notDetermined" | "restricted" | "denied" | "authorized" | "unknown",
//    "answerWhenAsked": "authorized" | "denied",   the user's answer when asked
//    "inputError": "text"}            the camera can't be opened, with this description
// Without the file: a camera with a torch, access not yet asked for and given when asked.
struct CameraSettings {
  bool device = true;
  bool torch = true;
  AVAuthorizationStatus authorization = AVAuthorizationStatus::notDetermined;
  AVAuthorizationStatus answerWhenAsked = AVAuthorizationStatus::authorized;
  std::optional<std::string> inputError;

  static std::filesystem::path file();
  // The settings in the file; a missing or unreadable file, or a missing member, reads as above.
  static CameraSettings load();
  // False when the file could not be written.
  bool save() const;
};

}  // namespace platform::media
