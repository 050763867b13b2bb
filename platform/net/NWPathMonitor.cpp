/*
 * Watches routing changes through rtnetlink and turns each into an NWPath listing the kinds of
 * interfaces that carry a default route. SystemPathSource runs a thread that delivers a path when
 * it starts and after each routing notification, until stop wakes it through an eventfd.
 * NWPathMonitor feeds those paths into a shared State, which remembers the latest, runs one
 * delivery at a time and calls the current handler. Setting a handler once a path is known replays
 * the latest through the global queue. State is shared so that a replay still queued after the
 * monitor is gone has something to run against.
 */
#include "platform/net/NWPathMonitor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/dispatch/GlobalQueue.h"
#include "platform/net/RouteNetlink.h"

namespace platform::net {
namespace {

// Waits on rtnetlink and reports the path again after every change.
class SystemPathSource final : public NWPathSource {
 public:
  // A failed eventfd leaves -1, which makes isUsable false.
  SystemPathSource() : wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
  ~SystemPathSource() override {
    stop();
    if (wakeFd_ >= 0) ::close(wakeFd_);
  }

  bool isUsable() const { return subscription_.isOpen() && wakeFd_ >= 0; }

  bool start(Deliver deliver) override {
    // A second start while the thread still exists is refused.
    if (!isUsable() || thread_.joinable()) return false;
    stopping_ = false;
    thread_ = std::thread([this, deliver = std::move(deliver)] { watch(deliver); });
    return true;
  }

  void stop() override {
    if (!thread_.joinable()) return;
    stopping_ = true;
    const std::uint64_t one = 1;
    // Writing 1 makes the eventfd readable and wakes the poll in watch; join then waits for the
    // thread to return.
    [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
    thread_.join();
  }

 private:
  void watch(const Deliver& deliver) {
    // The first path goes out before any wait, so a handler learns the current state without a
    // change.
    deliver(currentSystemPath());
    pollfd waits[] = {{subscription_.fd(), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    while (!stopping_) {
      // A timeout of -1 waits with no limit; an interrupted poll is retried, and any other error
      // ends the thread.
      if (::poll(waits, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      // The wake-up wins over pending route notifications, so stop never waits behind another
      // delivery.
      if (waits[1].revents != 0) return;
      if (waits[0].revents == 0) continue;
      subscription_.drain();
      // The path is read afresh from the system, not from the notification's contents.
      deliver(currentSystemPath());
    }
  }

  RouteChangeSubscription subscription_;
  int wakeFd_ = -1;
  std::thread thread_;
  std::atomic<bool> stopping_ = false;
};

}  // namespace

bool NWPath::usesInterfaceType(InterfaceKind kind) const {
  return std::find(interfaces.begin(), interfaces.end(), kind) != interfaces.end();
}

std::unique_ptr<NWPathSource> NWPathSource::system() {
  auto source = std::make_unique<SystemPathSource>();
  // Null when the netlink subscription or the eventfd failed; a monitor built on it then never
  // delivers.
  if (!source->isUsable()) return nullptr;
  return source;
}

NWPath NWPathSource::currentSystemPath() {
  NWPath path;
  const auto routes = defaultRouteInterfaces();
  // When the routes can't be read, the default-constructed path is returned unchanged.
  if (!routes) return path;
  for (const auto& name : *routes) {
    const auto kind = upInterfaceKind(name, "/sys/class/net");
    // Kinds are kept once each, in first-seen order: two routes over the same kind of interface
    // give one entry, and names with no kind are skipped.
    if (kind && !path.usesInterfaceType(*kind)) path.interfaces.push_back(*kind);
  }
  // The path is satisfied only with at least one interface.
  if (!path.interfaces.empty()) path.status = NWPath::Status::satisfied;
  return path;
}

// Deliveries and the handler, shared with a replay that may still be queued.
struct NWPathMonitor::State {
  std::mutex mutex;          // guards the fields
  std::mutex deliveryMutex;  // one delivery at a time
  Handler handler;
  std::optional<NWPath> latest;
  bool started = false;
  bool cancelled = false;

  void deliver(const std::optional<NWPath>& path) {
    // deliveryMutex is held across the handler call, so a replay and a source delivery never run
    // the handler at once.
    std::lock_guard delivery(deliveryMutex);
    Handler current;
    NWPath shown;
    {
      std::lock_guard lock(mutex);
      // A replay passes nullopt, which keeps the stored path and shows it again.
      if (path) latest = path;
      if (cancelled || !latest) return;
      current = handler;
      shown = *latest;
    }
    // The field mutex is already released here, so the handler may call setPathUpdateHandler
    // without blocking.
    if (current) current(shown);
  }
};

NWPathMonitor::NWPathMonitor() : NWPathMonitor(NWPathSource::system()) {}

NWPathMonitor::NWPathMonitor(std::unique_ptr<NWPathSource> source)
    : source_(std::move(source)), state_(std::make_shared<State>()) {}

NWPathMonitor::~NWPathMonitor() { cancel(); }

void NWPathMonitor::setPathUpdateHandler(Handler handler) {
  bool replay = false;
  {
    std::lock_guard lock(state_->mutex);
    state_->handler = std::move(handler);
    // Replay only when a path has already arrived; otherwise the source's first delivery reaches
    // the new handler anyway.
    replay = state_->latest.has_value() && !state_->cancelled;
  }
  // The latest path, not a stale one: the replay reads it when it runs.
  if (replay) dispatch::globalQueue().async([state = state_] { state->deliver(std::nullopt); });
}

void NWPathMonitor::start() {
  {
    std::lock_guard lock(state_->mutex);
    // A cancelled monitor can't be started again, and one without a source never starts.
    if (state_->started || state_->cancelled || !source_) return;
    state_->started = true;
  }
  source_->start([state = state_](const NWPath& path) { state->deliver(path); });
}

void NWPathMonitor::cancel() {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->cancelled) return;
    state_->cancelled = true;
  }
  // stop joins the source thread, so once cancel returns no source delivery is running.
  if (source_) source_->stop();
}

}  // namespace platform::net
