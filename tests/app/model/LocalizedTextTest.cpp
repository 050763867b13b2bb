/*
 * Checks how CoreDataManager::localizedText resolves a key against stored Localization_Data rows.
 * A stored non-empty text for an exactly matching key wins over the caller's default, and a later
 * pack replaces earlier values key by key. Created and modified date strings are either parsed or
 * left absent. The first lookup creates the store file, and several threads can look up texts
 * while the main context keeps adding rows. Rows are added through Localization_Data::add on the
 * fixture's view context, just as the settings screen stores them.
 */
#include <thread>

#include "app/model/Localization_Data.h"
#include "platform/text/DateFormatter.h"
#include "tests/app/model/ModelStoreFixture.h"

namespace tests {
namespace {

using namespace tallowmere;

class LocalizedTextTest : public ModelStoreTest {
 protected:
  // Stores a language pack the way the settings screen does.
  static void syncPack(const std::vector<std::pair<std::string, std::string>>& texts) {
    for (const auto& [key, value] : texts) {
      // With this merge policy, adding a key that is already stored gives it the new value; the
      // replacement test expects exactly one row per key afterwards.
      context().setMergePolicy(platform::store::MergePolicy::MergeByPropertyObjectTrump);
      // Fields are key, value, created date and modified date; the empty modified date is left
      // absent.
      ASSERT_TRUE(Localization_Data::add({key, value, "2024-03-05T14:03:27", ""}, context()));
    }
  }

  static std::string text(const std::string& key) {
    // Every lookup passes the same default, so an answer equal to "English default" means no
    // usable stored text was found.
    return CoreDataManager::shared().localizedText(key, "English default");
  }
};

TEST_F(LocalizedTextTest, StoredTextWinsOverTheDefaultUnlessEmpty) {
  syncPack({{"lblTitle", "Titre"}, {"lblEmpty", ""}});
  EXPECT_EQ(text("lblTitle"), "Titre");
  // A stored empty value counts as no text, so the default is returned.
  EXPECT_EQ(text("lblEmpty"), "English default");
  EXPECT_EQ(text("lblMissing"), "English default");
  EXPECT_EQ(text("lbltitle"), "English default");  // keys are compared exactly
  // A key containing quotes is matched as plain text; no row has it, so the default comes back.
  EXPECT_EQ(text("lblTitle' OR '1'='1"), "English default");
}

TEST_F(LocalizedTextTest, ANewPackReplacesTheOldValues) {
  syncPack({{"a", "un"}, {"b", "deux"}});
  syncPack({{"a", "eins"}, {"c", "drei"}});
  EXPECT_EQ(text("a"), "eins");
  EXPECT_EQ(text("b"), "deux");
  EXPECT_EQ(text("c"), "drei");
  // Three rows remain: "a" was replaced, "b" was kept from the first pack and "c" was added.
  EXPECT_EQ(Localization_Data::fetchList(context()).size(), 3u);
  EXPECT_EQ(Localization_Data::fetchByKey("a", context()).size(), 1u);
  EXPECT_TRUE(Localization_Data::fetchByKey("zzz", context()).empty());
  EXPECT_TRUE(errorEntries().empty());
}

TEST_F(LocalizedTextTest, DatesAreParsedOrLeftAbsent) {
  // The locale is pinned so that parsing does not depend on the machine's locale, and it is
  // unpinned before the reads.
  platform::text::setDefaultLocaleForTesting("en_US");
  // k1 has a created date in the T form and a modified date of "bad". k2 has an empty created date
  // and a modified date written with a space. Only k1's created date is expected to parse, so the
  // space form is not accepted here.
  ASSERT_TRUE(Localization_Data::add({"k1", "v", "2024-03-05T14:03:27", "bad"}, context()));
  ASSERT_TRUE(Localization_Data::add({"k2", "v", "", "2024-03-05 14:03:27"}, context()));
  platform::text::setDefaultLocaleForTesting(std::nullopt);
  auto rows = Localization_Data::fetchList(context());
  ASSERT_EQ(rows.size(), 2u);
  platform::text::DateFormatter expected;
  // The expected instant is built from the space form so that the comparison does not depend on
  // how the T form is parsed.
  expected.setDateFormat("yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(rows[0].createdOn(), expected.date("2024-03-05 14:03:27"));
  EXPECT_FALSE(rows[0].modifiedOn());
  EXPECT_FALSE(rows[1].createdOn());
  EXPECT_FALSE(rows[1].modifiedOn());
}

TEST_F(LocalizedTextTest, TheFirstLookUpBuildsTheStoreAndOtherThreadsMayAsk) {
  // The fixture reset the manager, so no store file exists until something asks for it.
  EXPECT_FALSE(
      std::filesystem::exists(home.path() / "Library/Application Support/Tallowmere.sqlite"));
  EXPECT_EQ(text("nothing yet"), "English default");
  EXPECT_TRUE(
      std::filesystem::exists(home.path() / "Library/Application Support/Tallowmere.sqlite"));

  syncPack({{"shared", "partagé"}});
  std::vector<std::thread> requests;
  // Atomic because four threads increment it at the same time.
  std::atomic<int> wrong{0};
  // Four readers each make 200 lookups while this thread adds 50 more keys; any answer other than
  // the stored text counts as wrong.
  for (int i = 0; i < 4; ++i) {
    requests.emplace_back([&] {
      for (int n = 0; n < 200; ++n) {
        if (text("shared") != "partagé") ++wrong;
      }
    });
  }
  for (int n = 0; n < 50; ++n) syncPack({{"other" + std::to_string(n), "x"}});
  // Every reader must finish before the count is checked.
  for (auto& request : requests) request.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace tests
