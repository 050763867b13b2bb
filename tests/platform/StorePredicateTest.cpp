/*
 * Checks the store's predicates at three levels: parsing format strings, substring matching with
 * optional case and diacritic folding, and fetches through the StoreTest fixture. Parsing must
 * accept the app's formats with the right placeholder count, reject anything else, and hand back
 * the same shared object when the same text is parsed twice. The fetch cases run once on saved
 * rows and once on pending inserts, so both paths must select identical rows. The last test
 * declares a kept folded copy of a text attribute, reopens the file, and requires each search to
 * select the same rows as before, including rows inserted or renamed afterwards.
 */
#include <gtest/gtest.h>

#include "platform/store/Predicate.h"
#include "platform/store/StoredFolding.h"
#include "platform/store/TextFolding.h"
#include "tests/platform/StoreFixture.h"

namespace tests {
namespace {

using store::FoldOptions;
using store::Predicate;

// The count is the number of %@ placeholders. The last case mixes lowercase junctions, && and a
// single = to show that those spellings parse as well.
TEST(StorePredicateParse, AcceptsTheFormatsTheAppUses) {
  struct Case {
    const char* format;
    std::size_t arguments;
  };
  const Case cases[] = {
      {"resourceKey == %@", 1},
      {"isOffline == %@  AND userId == %@", 2},
      {"isOffline == %@ AND unitNo CONTAINS[cd] %@ AND userId == %@", 3},
      {"(customerId CONTAINS[cd] %@ OR customerName CONTAINS[cd] %@) AND userId == %@", 3},
      {"configurationCode IN (%@) AND userId == %@", 2},
      {"modelName CONTAINS[cd] %@", 1},
      {"a CONTAINS %@ or b contains[c] %@ && c = %@", 3},
  };
  for (const auto& c : cases) {
    auto parsed = Predicate::parse(c.format);
    // ASSERT ends the test on the first failure, so value() below is only read from a successful
    // parse.
    ASSERT_TRUE(parsed.ok()) << c.format << ": " << parsed.error().description;
    EXPECT_EQ(parsed.value()->argumentCount(), c.arguments) << c.format;
  }
}

TEST(StorePredicateParse, RejectsWhatItDoesNotUnderstand) {
  const char* formats[] = {
      "name == 'x'",          // literals never enter a format: values are arguments
      "name ==",              // missing argument
      "name LIKE %@",         // unsupported operator
      "(name == %@",          // unbalanced
      "name == %@ AND",       // dangling junction
      "name CONTAINS[x] %@",  // unknown option
      "name IN %@",           // IN takes a parenthesised list
      "name == %@; DROP TABLE Item",
      "",
  };
  for (const char* format : formats) {
    EXPECT_FALSE(Predicate::parse(format).ok()) << format;
  }
}

TEST(StorePredicateParse, ParsesOnceAndReusesTheResult) {
  auto first = Predicate::parse("userId == %@");
  auto second = Predicate::parse("userId == %@");
  ASSERT_TRUE(first.ok() && second.ok());
  // Comparing raw pointers shows that the second parse returned the very object cached by the
  // first, not an equal copy.
  EXPECT_EQ(first.value().get(), second.value().get());
}

TEST(StoreTextFolding, ContainsIgnoresCaseAndDiacriticsOnlyWhenAsked) {
  const FoldOptions cd{true, true}, c{true, false}, d{false, true}, none{};
  struct Case {
    const char* haystack;
    const char* needle;
    FoldOptions options;
    bool contained;
  };
  // cd folds case and diacritics, c folds only case, and d folds only diacritics. % and _ are
  // matched literally, never as wildcards. An empty needle never matches, not even in an empty
  // haystack.
  const Case cases[] = {
      {"ÉCOLE", "e", cd, true},
      {"Émile Zola", "EMI", cd, true},
      {"crème brûlée", "CREME BRULEE", cd, true},
      {"Cafe\xCC\x81", "café", cd, true},  // decomposed é stored, precomposed searched
      {"Straße", "STRASSE", c, true},      // full case folding
      {"É", "e", c, false},
      {"É", "E", d, true},
      {"É", "é", d, false},
      {"Abc", "abc", none, false},
      {"Abc", "Ab", none, true},
      {"100% sure", "%", cd, true},
      {"a_b", "_", cd, true},
      {"O'Brien", "'b", cd, true},
      {"abc", "%", cd, false},
      {"abc", "_", cd, false},
      {"anything", "", cd, false},
      {"", "", none, false},
      {"abc", "\xCC\x81", cd, false},  // a lone combining mark folds to nothing
  };
  for (const auto& k : cases) {
    EXPECT_EQ(store::containsFolded(k.haystack, k.needle, k.options), k.contained)
        << k.haystack << " / " << k.needle << " / " << k.options.bits();
  }
}

// Each case runs twice: on saved rows (compiled to SQL) and on unsaved inserts (evaluated in
// memory); both must select the same rows.
class StorePredicateFetch : public StoreTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Adds seven named rows, then one with an empty name and one with no name. When the parameter is
  // false nothing is saved, so every fetch below sees only pending inserts.
  void SetUp() override {
    StoreTest::SetUp();
    const std::pair<const char*, const char*> rows[] = {
        {"Émile", "u1"}, {"emily", "u1"},   {"EMU-12", "u2"}, {"100%", "u1"},
        {"a_b", "u1"},   {"O'Brien", "u1"}, {"plain", "u1"},
    };
    for (const auto& [name, owner] : rows) insertItem(name, owner);
    insertItem("", "u1");
    context()->insertNewObject("Item")->setValue("owner", std::string("u1"));  // name absent
    if (GetParam()) save();
  }
};

TEST_P(StorePredicateFetch, SelectsTheSameRowsInSqlAndInMemory) {
  using Args = std::vector<store::PredicateArgument>;
  using Names = std::vector<std::string>;
  struct Case {
    const char* format;
    Args arguments;
    Names expected;
  };
  // Expected names follow insertion order, whatever order the IN list uses. The empty name matches
  // == "" but no CONTAINS. The nameless row is never selected. The injection-shaped argument
  // matches nothing. The unparenthesised case shows AND binding tighter than OR: EMU-12 contains
  // "12", so it matches although its owner is u2.
  const Case cases[] = {
      {"name == %@", Args{"emily"}, Names{"emily"}},
      {"name == %@", Args{"EMILY"}, Names{}},
      {"name == %@", Args{""}, Names{""}},
      {"name CONTAINS[cd] %@", Args{"emi"}, Names{"Émile", "emily"}},
      {"name CONTAINS[cd] %@", Args{"EM"}, Names{"Émile", "emily", "EMU-12"}},
      {"name CONTAINS[c] %@", Args{"emi"}, Names{"emily"}},
      {"name CONTAINS %@", Args{"EM"}, Names{"EMU-12"}},
      {"name CONTAINS[cd] %@", Args{""}, Names{}},
      {"name CONTAINS[cd] %@", Args{"%"}, Names{"100%"}},
      {"name CONTAINS[cd] %@", Args{"_"}, Names{"a_b"}},
      {"name CONTAINS[cd] %@", Args{"'"}, Names{"O'Brien"}},
      {"name == %@", Args{"x' OR '1'='1"}, Names{}},
      {"name CONTAINS[cd] %@ AND owner == %@", Args{"em", "u1"}, Names{"Émile", "emily"}},
      {"name CONTAINS[cd] %@  AND owner == %@", Args{"em", "u2"}, Names{"EMU-12"}},
      {"(name CONTAINS[cd] %@ OR name CONTAINS[cd] %@) AND owner == %@", Args{"12", "plain", "u1"},
       Names{"plain"}},
      {"name CONTAINS[cd] %@ OR name CONTAINS[cd] %@ AND owner == %@", Args{"12", "plain", "u1"},
       Names{"EMU-12", "plain"}},
      {"name IN (%@)", Args{Names{"plain", "a_b", "nothing"}}, Names{"a_b", "plain"}},
      {"name IN (%@) AND owner == %@", Args{Names{"EMU-12", "emily"}, "u1"}, Names{"emily"}},
      {"name IN (%@)", Args{Names{}}, Names{}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fetchNames("Item", c.format, c.arguments), c.expected) << c.format;
  }
}

TEST_P(StorePredicateFetch, ReportsMisusedPredicatesAsFailedFetches) {
  using Args = std::vector<store::PredicateArgument>;
  struct Case {
    const char* format;
    Args arguments;
  };
  // Each misuse must come back as a failed fetch: an unknown attribute, a non-text attribute, too
  // few or too many arguments, a scalar where IN needs a list, a list where == needs a scalar, or
  // a literal in the format.
  const Case cases[] = {
      {"missing == %@", Args{"x"}},
      {"count == %@", Args{"1"}},  // comparisons are on text attributes
      {"name == %@", Args{}},
      {"name == %@", Args{"a", "b"}},
      {"name IN (%@)", Args{"a"}},
      {"name == %@", Args{std::vector<std::string>{"a"}}},
      {"name = 'a'", Args{}},
  };
  for (const auto& c : cases) {
    store::FetchRequest request("Item");
    request.setPredicate(c.format, c.arguments);
    EXPECT_FALSE(context()->fetch(request).ok()) << c.format;
  }
}

// "FoldedItem": the attributes of "Item", its name kept folded once declared so.
std::shared_ptr<store::ManagedObjectModel> foldingModel() {
  // front() is Item, the first entity that storeTestModel adds. Only its attributes are copied.
  auto model = std::make_shared<store::ManagedObjectModel>();
  auto item = storeTestModel()->entities().front();
  model->addEntity({"FoldedItem", item.attributes()});
  return model;
}

TEST_F(StoreTest, AFoldedCopySelectsWhatFoldingEachRowSelects) {
  open(foldingModel());
  const char* rows[] = {"Émile", "emily", "EMU-12", "Cafe\xCC\x81", "ÉCOLE", "plain"};
  for (const auto* name : rows)
    context()->insertNewObject("FoldedItem")->setValue("name", std::string(name));
  context()->insertNewObject("FoldedItem")->setValue("owner", std::string("u1"));  // name absent
  save();
  using Args = std::vector<store::PredicateArgument>;
  const std::pair<const char*, Args> searches[] = {
      {"name CONTAINS[cd] %@", Args{"emi"}},   {"name CONTAINS[cd] %@", Args{"CAFÉ"}},
      {"name CONTAINS[cd] %@", Args{"ecole"}}, {"name CONTAINS[c] %@", Args{"emi"}},
      {"name CONTAINS[cd] %@", Args{"zzz"}},
  };
  // context() is read on every call, so found always searches the container that is open at that
  // moment.
  const auto found = [&](const char* format, const Args& arguments) {
    store::FetchRequest request("FoldedItem");
    request.setPredicate(format, arguments);
    return names(context()->fetch(request));
  };
  std::vector<std::vector<std::string>> folding;
  for (const auto& [format, arguments] : searches) folding.push_back(found(format, arguments));
  // Confirms that the baseline search already folds case and diacritics before its results serve
  // as the reference.
  ASSERT_EQ(folding[0], (std::vector<std::string>{"Émile", "emily"}));

  // Rows stored before the copy was declared get it when the file is opened again.
  store::keepFoldedText("FoldedItem", {"name"});
  // Dropping the container closes the store, so the reopen below reads what reached the file.
  container.reset();
  open(foldingModel());
  for (std::size_t i = 0; i < std::size(searches); ++i) {
    EXPECT_EQ(found(searches[i].first, searches[i].second), folding[i]) << searches[i].first;
  }
  // New and changed rows keep their copy up to date.
  context()->insertNewObject("FoldedItem")->setValue("name", std::string("Ëmilia"));
  store::FetchRequest plainRow("FoldedItem");
  plainRow.setPredicate("name == %@", {std::string("plain")});
  auto plain = context()->fetch(plainRow);
  ASSERT_TRUE(plain.ok() && plain.value().size() == 1);
  // Renaming "plain" to "EMIT" must refresh its folded copy, so after reopening the row matches
  // "emi" in plain's original position.
  plain.value()[0]->setValue("name", std::string("EMIT"));
  save();
  container.reset();
  open(foldingModel());
  // Order is Émile, emily, EMIT (the former plain row), then Ëmilia, which was inserted last. The
  // case-sensitive search must still see the stored text: only EMIT contains "EMI".
  EXPECT_EQ(found("name CONTAINS[cd] %@", {std::string("emi")}),
            (std::vector<std::string>{"Émile", "emily", "EMIT", "Ëmilia"}));
  EXPECT_EQ(found("name CONTAINS %@", {std::string("EMI")}), (std::vector<std::string>{"EMIT"}));
}

// Runs labelled Saved pass true to SetUp and save the rows. Runs labelled Unsaved keep the rows as
// pending inserts.
INSTANTIATE_TEST_SUITE_P(SavedAndUnsaved, StorePredicateFetch, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Saved" : "Unsaved"; });

}  // namespace
}  // namespace tests
