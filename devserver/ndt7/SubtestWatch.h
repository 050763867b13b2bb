#pragma once
// Only the ndt7 server includes this (it pulls in Boost.Asio).
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>

namespace tallowmere::devserver {

// Drops a subtest's connection once its peer stops taking part: nothing moved for `ioTimeout`,
// or the subtest still open `ioTimeout` after its end. Dropped with a reset, so that what is
// queued for a peer that doesn't read is freed at once. Pending operations then fail.
class SubtestWatch {
 public:
  using Clock = std::chrono::steady_clock;

  SubtestWatch(const boost::asio::any_io_executor& executor, boost::asio::ip::tcp::socket& socket,
               Clock::time_point end, Clock::duration ioTimeout);
  ~SubtestWatch();
  SubtestWatch(const SubtestWatch&) = delete;
  SubtestWatch& operator=(const SubtestWatch&) = delete;

  // Data moved just now.
  void progressed();
  bool dropped() const;

 private:
  struct State;
  static void arm(boost::asio::steady_timer& timer, const std::shared_ptr<State>& state,
                  boost::asio::ip::tcp::socket& socket);

  boost::asio::steady_timer timer_;
  std::shared_ptr<State> state_;
};

}  // namespace tallowmere::devserver
