#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/store/PersistentContainer.h"
#include "tests/support/SqliteFile.h"
#include "tests/support/TempHome.h"

namespace tests {

namespace store = platform::store;

// A small model for the engine's tests: "Item" has one attribute of each type and no unique
// key; "Entry" is unique by its text key.
inline std::shared_ptr<store::ManagedObjectModel> storeTestModel(bool entryKeyUnique = true) {
  using store::AttributeType;
  auto model = std::make_shared<store::ManagedObjectModel>();
  model->addEntity({"Item",
                    {{"name", AttributeType::String},
                     {"owner", AttributeType::String},
                     {"count", AttributeType::Integer32},
                     {"flag", AttributeType::Boolean},
                     {"when", AttributeType::Date},
                     {"blob", AttributeType::Binary}}});
  model->addEntity({"Entry",
                    {{"key", AttributeType::String}, {"value", AttributeType::String}},
                    entryKeyUnique ? std::vector<std::string>{"key"} : std::vector<std::string>{}});
  return model;
}

// A store in a fresh app home, reopened on demand to prove what reached the file.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { open(storeTestModel()); }

  void open(std::shared_ptr<store::ManagedObjectModel> model) {
    container = std::make_unique<store::PersistentContainer>("Test", std::move(model));
    auto error = container->loadPersistentStores();
    ASSERT_FALSE(error) << error->description;
  }

  const std::shared_ptr<store::ManagedObjectContext>& context() const {
    return container->viewContext();
  }

  store::ObjectPtr insertItem(const std::string& name, const std::string& owner = "u1") {
    auto item = context()->insertNewObject("Item");
    item->setValue("name", name);
    item->setValue("owner", owner);
    return item;
  }

  void save() {
    auto error = context()->save();
    ASSERT_FALSE(error) << error->description;
  }

  std::vector<std::string> names(const store::Result<std::vector<store::ObjectPtr>>& fetched,
                                 const std::string& attribute = "name") const {
    std::vector<std::string> result;
    EXPECT_TRUE(fetched.ok()) << (fetched.ok() ? "" : fetched.error().description);
    if (!fetched.ok()) return result;
    for (const auto& object : fetched.value()) {
      result.push_back(object->string(attribute).value_or("<absent>"));
    }
    return result;
  }

  std::vector<std::string> fetchNames(const std::string& entity = "Item",
                                      std::optional<std::string> format = std::nullopt,
                                      std::vector<store::PredicateArgument> arguments = {}) {
    store::FetchRequest request(entity);
    if (format) request.setPredicate(*format, std::move(arguments));
    return names(context()->fetch(request), entity == "Item" ? "name" : "key");
  }

  // Runs SQL on the store file through a connection of its own, as another program would.
  void rawSql(const std::string& sql) const { runSql(container->storeFile(), sql); }

  TempHome home;
  std::unique_ptr<store::PersistentContainer> container;
};

}  // namespace tests
