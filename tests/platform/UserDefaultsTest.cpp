/*
 * Exercises the shared preferences store returned by UserDefaults::standard(), each test inside a
 * fresh TempHome. A table of typed writes is checked through every typed reader twice, once from
 * memory and once after reload() reads the file back, so the readers must agree on both sides of
 * serialisation. Further tests cover the file's permissions and leftovers, writes reaching disk
 * without synchronize(), text that is not UTF-8, clearing the domain, moving a damaged file aside
 * with a console message, and concurrent writers losing no keys.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

namespace {

using platform::UserDefaults;
using Value = UserDefaults::Value;
using Bytes = UserDefaults::Bytes;

// One row per write to key "k", giving what each reader must return afterwards. text and data are
// nullopt where string() or data() report no value. integer, number and flag hold what the
// non-optional readers return.
struct TypedCase {
  std::string name;
  std::function<void(UserDefaults&)> write;
  std::optional<std::string> text;
  std::int64_t integer;
  double number;
  bool flag;
  std::optional<Bytes> data;
  bool holdsInteger;
  bool holdsString;
  std::optional<Value> object;  // nullopt: the key is absent
};

constexpr std::int64_t kMaxInt = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinInt = std::numeric_limits<std::int64_t>::min();

std::vector<TypedCase> typedCases() {
  // A plain map that looks like stored binary data. It must still read back as the same map after
  // reload, not as bytes.
  const Value taggedLookalike = {{"$data", "AAE="}};
  const Value nested = {{"blob", Value::binary({1, 2})}, {"inner", {{"$object", {1}}}}};
  // The numeric rows show the conversions. 2.75 reads as integer 2 with holdsInteger false. -1e300
  // clamps to the smallest int64. The largest int64 reads as the nearest double, and true reads as
  // 1.
  return {
      {"IntegerAsTextIsNotInteger", [](auto& d) { d.setString("k", "42"); }, "42", 0, 0, false,
       std::nullopt, false, true, Value("42")},
      {"Integer", [](auto& d) { d.setInteger("k", 42); }, std::nullopt, 42, 42, true, std::nullopt,
       true, false, Value(42)},
      {"NegativeInteger", [](auto& d) { d.setInteger("k", -7); }, std::nullopt, -7, -7, true,
       std::nullopt, true, false, Value(-7)},
      {"LargestInteger", [](auto& d) { d.setInteger("k", kMaxInt); }, std::nullopt, kMaxInt,
       static_cast<double>(kMaxInt), true, std::nullopt, true, false, Value(kMaxInt)},
      {"DoubleTruncates", [](auto& d) { d.setDouble("k", 2.75); }, std::nullopt, 2, 2.75, true,
       std::nullopt, false, false, Value(2.75)},
      {"HugeDoubleClamps", [](auto& d) { d.setDouble("k", -1e300); }, std::nullopt, kMinInt, -1e300,
       true, std::nullopt, false, false, Value(-1e300)},
      {"Bool", [](auto& d) { d.setBool("k", true); }, std::nullopt, 1, 1, true, std::nullopt, false,
       false, Value(true)},
      {"Data",
       [](auto& d) {
         d.setData("k", {0, 1, 255});
       },
       std::nullopt, 0, 0, false, Bytes{0, 1, 255}, false, false, Value::binary({0, 1, 255})},
      {"EmptyData", [](auto& d) { d.setData("k", {}); }, std::nullopt, 0, 0, false, Bytes{}, false,
       false, Value::binary({})},
      {"Base64LookingTextStaysText", [](auto& d) { d.setString("k", "AAE="); }, "AAE=", 0, 0, false,
       std::nullopt, false, true, Value("AAE=")},
      {"MapShapedLikeDataStaysMap", [=](auto& d) { d.set("k", taggedLookalike); }, std::nullopt, 0,
       0, false, std::nullopt, false, false, taggedLookalike},
      {"NestedDataAndLookalikes", [=](auto& d) { d.set("k", nested); }, std::nullopt, 0, 0, false,
       std::nullopt, false, false, nested},
      {"List",
       [](auto& d) {
         d.set("k", Value::array({1, "a"}));
       },
       std::nullopt, 0, 0, false, std::nullopt, false, false, Value::array({1, "a"})},
      {"OptionalText", [](auto& d) { d.setOptionalString("k", "x"); }, "x", 0, 0, false,
       std::nullopt, false, true, Value("x")},
      {"AbsentOptionalRemoves",
       [](auto& d) {
         // Each removal case stores a value first, so the removal has something to clear and
         // contains() must then turn false.
         d.setString("k", "x");
         d.setOptionalString("k", std::nullopt);
       },
       std::nullopt, 0, 0, false, std::nullopt, false, false, std::nullopt},
      {"NullRemoves",
       [](auto& d) {
         d.setInteger("k", 3);
         d.set("k", Value());
       },
       std::nullopt, 0, 0, false, std::nullopt, false, false, std::nullopt},
      {"Remove",
       [](auto& d) {
         d.setBool("k", true);
         d.remove("k");
       },
       std::nullopt, 0, 0, false, std::nullopt, false, false, std::nullopt},
  };
}

void expectReads(const UserDefaults& d, const TypedCase& c) {
  EXPECT_EQ(d.string("k"), c.text);
  EXPECT_EQ(d.integer("k"), c.integer);
  EXPECT_DOUBLE_EQ(d.doubleValue("k"), c.number);
  EXPECT_EQ(d.boolean("k"), c.flag);
  EXPECT_EQ(d.data("k"), c.data);
  EXPECT_EQ(d.holdsInteger("k"), c.holdsInteger);
  EXPECT_EQ(d.holdsString("k"), c.holdsString);
  EXPECT_EQ(d.contains("k"), c.object.has_value());
  EXPECT_EQ(d.object("k"), c.object);
  const bool isList = c.object && c.object->is_array();
  const bool isMap = c.object && c.object->is_object();
  // Where the value is not a list or map, array() and dictionary() return an empty one rather than
  // null, hence these fallbacks.
  EXPECT_EQ(d.array("k"), isList ? *c.object : Value::array());
  EXPECT_EQ(d.dictionary("k"), isMap ? *c.object : Value::object());
}

class UserDefaultsTypedReads : public ::testing::TestWithParam<TypedCase> {
 protected:
  tests::TempHome home;
};

TEST_P(UserDefaultsTypedReads, ReadsMatchInMemoryAndAfterReloadFromDisk) {
  auto& defaults = UserDefaults::standard();
  GetParam().write(defaults);
  {
    SCOPED_TRACE("in memory");
    expectReads(defaults, GetParam());
  }
  // reload() rereads the file, so the second pass checks what was serialised rather than the
  // in-memory values.
  defaults.reload();
  {
    SCOPED_TRACE("after reload");
    expectReads(defaults, GetParam());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, UserDefaultsTypedReads, ::testing::ValuesIn(typedCases()),
                         [](const auto& info) { return info.param.name; });

class UserDefaultsTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const {
    return platform::AppHome::shared().preferences() / "com.tallowmere.app.json";
  }
  tests::TempHome home;
  // Members initialise in declaration order, so home is constructed before this reference is
  // bound.
  UserDefaults& defaults = UserDefaults::standard();
};

TEST_F(UserDefaultsTest, FileIsPrivateAndNoTempFileIsLeft) {
  defaults.setString("ServiceUrl", "https://example.test");
  ASSERT_TRUE(defaults.synchronize());
  struct stat info {};
  ASSERT_EQ(::stat(file().c_str(), &info), 0);
  // Only the permission bits are compared: read and write for the owner, nothing for group or
  // others.
  EXPECT_EQ(info.st_mode & 0777, 0600);
  // The test home's speed-test settings share the folder.
  std::filesystem::remove(file().parent_path() / "SpeedTestSettings.json");
  const auto entries = std::distance(std::filesystem::directory_iterator(file().parent_path()),
                                     std::filesystem::directory_iterator());
  // Once the speed-test file is removed, the defaults file must be the only entry, so no temporary
  // file from the write remains.
  EXPECT_EQ(entries, 1);
}

TEST_F(UserDefaultsTest, WritesReachDiskWithoutSynchronize) {
  defaults.setString("TenantCode", "T1");
  std::ifstream in(file());
  // The file is parsed without any synchronize() call, so setString must already have written it.
  const auto onDisk = Value::parse(in);
  EXPECT_EQ(onDisk["TenantCode"], "T1");
}

TEST_F(UserDefaultsTest, TextThatIsNoUtf8NeverKeepsTheDefaultsFromBeingWritten) {
  const struct {
    const char* name;
    std::function<void()> write;
  } cases[] = {
      {"a text", [&] { defaults.setString("TenantCode", "TALL\xe9"); }},
      {"inside a list",
       [&] {
         defaults.set("Recent", Value::array({"ok", "\xff\xfe"}));
       }},
      {"a map's key",
       [&] {
         defaults.set("Map", Value{{"\xc3", 1}});
       }},
  };
  // Each case writes text that is not UTF-8, then changes ServiceUrl. The file must still
  // synchronise and reload with the new ServiceUrl.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.write();
    defaults.setString("ServiceUrl", std::string("https://example.test/") + c.name);
    ASSERT_TRUE(defaults.synchronize());
    defaults.reload();
    EXPECT_EQ(defaults.string("ServiceUrl"), std::string("https://example.test/") + c.name);
  }
  // TenantCode was the only plain string among the bad writes. It reads back with its bad byte
  // replaced, as the message states.
  EXPECT_EQ(defaults.string("TenantCode"), "TALL\xef\xbf\xbd") << "written with U+FFFD";
}

TEST_F(UserDefaultsTest, RemovePersistentDomainClearsDisk) {
  defaults.setInteger("a", 1);
  defaults.setData("b", {9});
  // Neither value was synchronised explicitly. After removal, a reload must find neither key.
  defaults.removePersistentDomain();
  defaults.reload();
  EXPECT_FALSE(defaults.contains("a"));
  EXPECT_FALSE(defaults.contains("b"));
}

TEST_F(UserDefaultsTest, ADamagedFileIsMovedAsideSaidAndTheSettingsStartEmpty) {
  // Damage ranges from broken syntax and an empty file to valid JSON that is not a map, and 300
  // unclosed brackets.
  for (const std::string& damaged :
       std::vector<std::string>{"{ not json", "", "[1, 2]", std::string(300, '[')}) {
    SCOPED_TRACE(damaged);
    // Empties the folder so that, after reload, the moved-aside copy is the only file left.
    for (const auto& entry : std::filesystem::directory_iterator(file().parent_path())) {
      std::filesystem::remove(entry.path());
    }
    std::ofstream(file()) << damaged;
    tests::ConsoleCapture console;
    defaults.reload();
    EXPECT_FALSE(defaults.contains("anything"));

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(file().parent_path())) {
      aside.push_back(entry.path());
    }
    // The file was renamed, not copied, and no new defaults file was created by the reload.
    ASSERT_EQ(aside.size(), 1u);
    const std::string name = aside[0].filename().string();
    EXPECT_TRUE(name.starts_with("com.tallowmere.app.json.damaged-")) << name;
    EXPECT_TRUE(name.ends_with("Z")) << name;
    EXPECT_EQ(platform::readWholeFile(aside[0]), damaged) << "kept as it was";
    // Exactly one console line is printed, and it must contain the full path of the moved file.
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find(aside[0].string()), std::string::npos);

    // After recovery, writes work again and survive a reload.
    defaults.setInteger("n", 5);
    defaults.reload();
    EXPECT_EQ(defaults.integer("n"), 5);
  }
}

// Eight threads each write 40 distinct keys, with the value t*1000+i. For example, thread 3 stores
// 3005 under "t3-5". Each write is read back at once so that reads and writes interleave. After
// reload, all 320 keys must hold their values.
TEST_F(UserDefaultsTest, ConcurrentWritersLoseNothing) {
  constexpr int kThreads = 8;
  constexpr int kKeysEach = 40;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&, t] {
      for (int i = 0; i < kKeysEach; ++i) {
        const std::string key = "t" + std::to_string(t) + "-" + std::to_string(i);
        defaults.setInteger(key, t * 1000 + i);
        (void)defaults.integer(key);
      }
    });
  }
  for (auto& writer : writers) writer.join();
  defaults.reload();
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kKeysEach; ++i)
      ASSERT_EQ(defaults.integer("t" + std::to_string(t) + "-" + std::to_string(i)), t * 1000 + i);
}

}  // namespace
