#include "app/core/BackgroundSession.h"

#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"

namespace tallowmere {

BackgroundSession::BackgroundSession(std::string sessionIdentifier)
    : session_(std::move(sessionIdentifier)) {
  session_.setErrorDescriptionText([] {
    return CoreDataManager::shared().localizedText("SomethingWentWrong", "Something went wrong.");
  });
}

std::shared_ptr<BackgroundSessionDelegate> BackgroundSession::backgroundSessionDelegate() const {
  std::lock_guard lock(mutex_);
  return delegate_;
}

void BackgroundSession::setBackgroundSessionDelegate(
    std::shared_ptr<BackgroundSessionDelegate> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

bool BackgroundSession::hasStarted() const {
  std::lock_guard lock(mutex_);
  return started_;
}

bool BackgroundSession::startDownload(platform::net::HTTPRequest request) {
  {
    std::lock_guard lock(mutex_);
    started_ = true;
  }
  // The download holds the session until its outcome is delivered, as a platform session holds
  // its delegate object until it is invalidated.
  return session_.startDownload(
      std::move(request),
      [self = shared_from_this()](const platform::net::SessionOutcome& outcome) {
        self->deliver(outcome);
      });
}

void BackgroundSession::deliver(const platform::net::SessionOutcome& outcome) {
  if (!outcome.journeyLine.empty()) LogManager::shared().logUserEvent(outcome.journeyLine);
  const auto delegate = backgroundSessionDelegate();
  if (!delegate) return;
  if (outcome.success) {
    static const platform::json::Value kNoAnswer;
    // By reference: an answer can be large, and copying one walks all of it.
    delegate->successResult(outcome.statusCode, outcome.json ? *outcome.json : kNoAnswer);
  } else {
    delegate->failureResult(outcome.statusCode, outcome.json, outcome.error);
  }
}

}  // namespace tallowmere
