#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Typed key-value settings kept in Library/Preferences/<bundle id>.json of the app home.
// Every change is written through at once (atomic temp file + rename, mode 0600), so nothing set
// is lost when the program ends without synchronize(). Data (bytes) is kept apart from text: a
// key set with setData() never reads back as text and vice versa. Thread-safe.
class UserDefaults {
 public:
  using Value = nlohmann::json;  // same type as platform::json::Value
  using Bytes = std::vector<std::uint8_t>;

  static UserDefaults& standard();

  // A null value removes the key.
  void set(const std::string& key, const Value& value);
  void setString(const std::string& key, const std::string& value);
  void setInteger(const std::string& key, std::int64_t value);
  void setDouble(const std::string& key, double value);
  void setBool(const std::string& key, bool value);
  void setData(const std::string& key, const Bytes& value);
  // nullopt removes the key.
  void setOptionalString(const std::string& key, const std::optional<std::string>& value);
  void remove(const std::string& key);

  // Text only when the key holds a text.
  std::optional<std::string> string(const std::string& key) const;
  // Numbers (a double truncated, clamped to the range) and bools (1/0); 0 otherwise.
  std::int64_t integer(const std::string& key) const;
  // Numbers and bools (1/0); 0 otherwise.
  double doubleValue(const std::string& key) const;
  // Bools, and numbers as "not zero"; false otherwise.
  bool boolean(const std::string& key) const;
  // Bytes only when the key holds data.
  std::optional<Bytes> data(const std::string& key) const;
  // Any stored value (data as a nlohmann binary value).
  std::optional<Value> object(const std::string& key) const;
  // The list, or an empty list when the key holds none.
  Value array(const std::string& key) const;
  // The map, or an empty map when the key holds none.
  Value dictionary(const std::string& key) const;

  bool holdsInteger(const std::string& key) const;
  bool holdsString(const std::string& key) const;
  bool contains(const std::string& key) const;

  // Writes the file again (needed only after a failed write); false when it can't be written.
  bool synchronize();
  // Removes every key and writes the empty domain.
  void removePersistentDomain();
  // Reads the file of the current app home again, dropping what is in memory.
  void reload();

 private:
  UserDefaults();
  void storeLocked(const std::string& key, Value value);
  bool persistLocked();
  const Value* findLocked(const std::string& key) const;

  mutable std::mutex mutex_;
  std::filesystem::path file_;
  Value values_;
  bool dirty_ = false;
};

}  // namespace platform
