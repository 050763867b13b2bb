#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/net/NetworkInterfaces.h"

namespace platform::net {

// The device's network path: whether it can carry traffic now and over which interfaces.
struct NWPath {
  enum class Status { satisfied, unsatisfied, requiresConnection };

  Status status = Status::unsatisfied;
  std::vector<InterfaceKind> interfaces;

  bool usesInterfaceType(InterfaceKind kind) const;
};

// Where paths come from. start() reports the current path and then each change, one at a time,
// from a thread of the source's own, until stop() has returned.
class NWPathSource {
 public:
  using Deliver = std::function<void(const NWPath&)>;
  virtual ~NWPathSource() = default;
  virtual bool start(Deliver deliver) = 0;
  virtual void stop() = 0;

  // The machine's own path: rtnetlink tells when links, addresses or routes change; the path is
  // satisfied while a default route leaves through an interface that is up, and uses those
  // interfaces (as /sys/class/net tells their kind). Nothing when netlink can't be opened.
  static std::unique_ptr<NWPathSource> system();
  // The path the machine's routes give now.
  static NWPath currentSystemPath();
};

// Watches the path and hands each one to its handler, one at a time, on the source's thread. A
// handler installed after paths came gets the latest at once, on a global queue. Once cancelled
// the monitor delivers nothing more, and a later start() does not revive it.
class NWPathMonitor {
 public:
  using Handler = std::function<void(const NWPath&)>;

  // Over the machine's own path source.
  NWPathMonitor();
  explicit NWPathMonitor(std::unique_ptr<NWPathSource> source);
  ~NWPathMonitor();
  NWPathMonitor(const NWPathMonitor&) = delete;
  NWPathMonitor& operator=(const NWPathMonitor&) = delete;

  void setPathUpdateHandler(Handler handler);
  void start();
  void cancel();

 private:
  struct State;

  std::unique_ptr<NWPathSource> source_;
  std::shared_ptr<State> state_;
};

}  // namespace platform::net
