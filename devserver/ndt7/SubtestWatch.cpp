/*
 * Watches one subtest's socket with a steady timer that fires at the earlier of last progress plus
 * the I/O time-out and the subtest's end plus the time-out, then resets the connection. The
 * handler holds the shared State, so the State outlives the watch. The destructor only clears
 * active, so a later firing does nothing.
 */
#include "devserver/ndt7/SubtestWatch.h"

#include <algorithm>

namespace tallowmere::devserver {

namespace asio = boost::asio;
using boost::system::error_code;

struct SubtestWatch::State {
  Clock::time_point last;
  Clock::time_point latest;  // the subtest's end plus the I/O time-out
  Clock::duration ioTimeout;
  bool active = true;
  bool dropped = false;

  // For example, with a 7 s time-out, the end at 10 s and the last progress at 9 s, the expiry is
  // min(16 s, 17 s) = 16 s.
  Clock::time_point expiry() const { return std::min(last + ioTimeout, latest); }
};

SubtestWatch::SubtestWatch(const asio::any_io_executor& executor, asio::ip::tcp::socket& socket,
                           Clock::time_point end, Clock::duration ioTimeout)
    : timer_(executor), state_(std::make_shared<State>()) {
  state_->last = Clock::now();
  state_->latest = end + ioTimeout;
  state_->ioTimeout = ioTimeout;
  arm(timer_, state_, socket);
}

SubtestWatch::~SubtestWatch() { state_->active = false; }

void SubtestWatch::progressed() { state_->last = Clock::now(); }

bool SubtestWatch::dropped() const { return state_->dropped; }

void SubtestWatch::arm(asio::steady_timer& timer, const std::shared_ptr<State>& state,
                       asio::ip::tcp::socket& socket) {
  timer.expires_at(state->expiry());
  timer.async_wait([&timer, state, &socket](const error_code& ec) {
    // Any wait error, or a watch that no longer exists, leaves the socket alone.
    if (ec || !state->active) return;
    // One wait per quiet period: progress since the wait began only moves the expiry.
    if (Clock::now() < state->expiry()) return arm(timer, state, socket);
    state->dropped = true;
    error_code ignored;
    // Linger on with a zero time makes close() send a reset and discard unsent data, instead of a
    // graceful shutdown.
    socket.set_option(asio::socket_base::linger(true, 0), ignored);
    socket.close(ignored);
  });
}

}  // namespace tallowmere::devserver
