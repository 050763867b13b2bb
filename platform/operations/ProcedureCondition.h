#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Error.h"

namespace platform::operations {

class Procedure;

// Something that must hold before a procedure runs. A condition either names a category of
// mutual exclusion (procedures sharing one never run at the same time, whatever queue they are
// on) or judges the procedure just before execute(), or both.
class ProcedureCondition {
 public:
  virtual ~ProcedureCondition() = default;

  virtual std::optional<std::string> mutuallyExclusiveCategory() const { return std::nullopt; }

  // Called on the procedure's worker thread right before execute(). An error finishes the
  // procedure with it instead of running it.
  virtual std::optional<Error> evaluate(const Procedure&) const { return std::nullopt; }
};

// Holds a procedure back while another one of the same category has started and not finished;
// waiting procedures start in the order they were added to their queues.
class MutuallyExclusive final : public ProcedureCondition {
 public:
  explicit MutuallyExclusive(std::string category) : category_(std::move(category)) {}

  std::optional<std::string> mutuallyExclusiveCategory() const override { return category_; }

 private:
  std::string category_;
};

}  // namespace platform::operations
