/*
 * Turns a program's argument list into front-end options. Each argument's name, up to any '=', is
 * looked up in a fixed table. The matching reader checks the value, stores it in the options and
 * returns an error message, or an empty string on success. Arguments not in the table pass through
 * unchanged and in order, and the first error stops parsing. The path readers check the file
 * system while parsing, so a script or camera source must already exist when the arguments are
 * read.
 */
#include "platform/ui/frontend/FrontEndOptions.h"

#include <functional>
#include <string_view>
#include <system_error>

namespace platform::ui::frontend {
namespace {

// Matching is exact, so "Phone" or "PAD" is refused, and a refused value leaves the default device
// in place.
std::string readDevice(const std::string& value, FrontEndOptions& options) {
  if (value == "phone") {
    options.device = DeviceProfile::phone();
  } else if (value == "pad") {
    options.device = DeviceProfile::pad();
  } else {
    return "--device takes phone or pad, not \"" + value + "\"";
  }
  return {};
}

std::string readScript(const std::string& value, FrontEndOptions& options) {
  std::error_code error;
  // The error_code overloads report a file-system failure instead of throwing; exists then answers
  // false, so the value is refused as missing.
  if (value.empty() || !std::filesystem::exists(value, error) ||
      std::filesystem::is_directory(value, error)) {
    return "--script needs a file to read, not \"" + value + "\"";
  }
  options.script = value;
  return {};
}

std::string readSnapshotDirectory(const std::string& value, FrontEndOptions& options) {
  std::error_code error;
  // A folder that does not exist yet is accepted; only an existing path that is not a folder is
  // refused.
  if (value.empty() ||
      (std::filesystem::exists(value, error) && !std::filesystem::is_directory(value, error))) {
    return "--snapshot-dir needs a folder, not \"" + value + "\"";
  }
  options.snapshotDirectory = value;
  return {};
}

std::string readCameraFrames(const std::string& value, FrontEndOptions& options) {
  std::error_code error;
  // Any existing path passes, file or folder; which kind it is stays for whoever reads
  // cameraFrames.
  if (value.empty() || !std::filesystem::exists(value, error)) {
    return "--camera needs an image file or a folder of them, not \"" + value + "\"";
  }
  options.cameraFrames = value;
  return {};
}

struct Option {
  std::string_view name;
  std::function<std::string(const std::string& value, FrontEndOptions& options)> read;
};

const std::vector<Option>& knownOptions() {
  // The table is built once on the first call, and being static it outlives the Option pointers
  // that parse keeps into it.
  static const std::vector<Option> options = {
      {"--device", readDevice},
      {"--script", readScript},
      {"--snapshot-dir", readSnapshotDirectory},
      {"--camera", readCameraFrames},
  };
  return options;
}

}  // namespace

FrontEndArguments FrontEndArguments::parse(const std::vector<std::string>& arguments) {
  FrontEndArguments parsed;
  // Parsing stops at the first error, so later arguments are neither read nor passed on in others.
  for (std::size_t at = 0; at < arguments.size() && parsed.error.empty(); ++at) {
    const std::string& argument = arguments[at];
    const std::size_t equals = argument.find('=');
    // With no '=', find gives npos and substr keeps the whole argument as the name: "--device=pad"
    // gives name "--device" and value "pad", while "--device" alone gives name "--device".
    const std::string_view name = std::string_view(argument).substr(0, equals);
    const Option* option = nullptr;
    for (const auto& known : knownOptions()) {
      if (known.name == name) option = &known;
    }
    if (option == nullptr) {
      parsed.others.push_back(argument);
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (at + 1 < arguments.size()) {
      // The next argument becomes the value even if it starts with "--", so "--script --device"
      // reads "--device" as the script path.
      value = arguments[++at];
    } else {
      parsed.error = std::string(name) + " needs a value";
      break;
    }
    // Assigning the reader's result sets or clears error; empty lets the loop go on to the next
    // argument.
    parsed.error = option->read(value, parsed.options);
  }
  return parsed;
}

std::string FrontEndArguments::usage() {
  return "  --device phone|pad     the device to show the screens on (phone: 375 x 667 at 2x)\n"
         "  --script FILE          replay the commands in FILE instead of reading them\n"
         "  --snapshot-dir DIR     save every screen shown as a PNG in DIR\n"
         "  --camera FILE|DIR      what the camera sees: an image, or a folder of images shown\n"
         "                         one each time a camera starts (see also the command scan)\n";
}

}  // namespace platform::ui::frontend
