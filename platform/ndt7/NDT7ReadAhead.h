#pragma once
// A stream under TLS that reads ahead in large blocks. TLS asks its next layer for about one
// record (17 KiB) per read; at loopback speeds a system call and a poll for each cost more than
// the decryption. Only the ndt7 network code includes this (it pulls in Boost.Asio).
#include <algorithm>
#include <boost/asio/buffer.hpp>
#include <boost/asio/compose.hpp>
#include <boost/asio/post.hpp>
#include <boost/system/error_code.hpp>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::ndt7 {

// `Stream` is a beast::tcp_stream, or a reference to one that outlives this. Writes pass through.
template <typename Stream>
class NDT7ReadAhead {
 public:
  using next_layer_type = std::remove_reference_t<Stream>;
  using executor_type = typename next_layer_type::executor_type;
  using lowest_layer_type = typename next_layer_type::socket_type;  // as asio's TLS stream asks

  static constexpr std::size_t capacity = 1 << 18;

  // Makes or (for a reference) binds the next layer from `arg`.
  template <typename Arg>
  explicit NDT7ReadAhead(Arg&& arg) : next_(std::forward<Arg>(arg)), storage_(capacity) {}

  next_layer_type& next_layer() { return next_; }
  lowest_layer_type& lowest_layer() { return next_.socket(); }
  executor_type get_executor() { return next_.get_executor(); }

  template <typename Buffers, typename Handler>
  auto async_read_some(const Buffers& buffers, Handler&& handler) {
    return boost::asio::async_compose<Handler, void(boost::system::error_code, std::size_t)>(
        ReadOp<Buffers>{*this, buffers}, handler, next_);
  }

  template <typename Buffers, typename Handler>
  auto async_write_some(const Buffers& buffers, Handler&& handler) {
    return next_.async_write_some(buffers, std::forward<Handler>(handler));
  }

 private:
  template <typename Buffers>
  struct ReadOp {
    NDT7ReadAhead& stream;
    Buffers buffers;
    bool started = false;

    template <typename Self>
    void operator()(Self& self, boost::system::error_code ec = {}, std::size_t count = 0) {
      if (!started) {
        started = true;
        if (stream.begin_ == stream.end_ && boost::asio::buffer_size(buffers) > 0) {
          stream.begin_ = stream.end_ = 0;
          stream.next_.async_read_some(boost::asio::buffer(stream.storage_), std::move(self));
        } else {
          // Served from memory, but never from within the initiating call.
          boost::asio::post(stream.next_.get_executor(), std::move(self));
        }
        return;
      }
      if (ec && count == 0) {
        self.complete(ec, 0);
        return;
      }
      stream.end_ += count;
      const std::size_t copied = boost::asio::buffer_copy(
          buffers,
          boost::asio::buffer(stream.storage_.data() + stream.begin_, stream.end_ - stream.begin_));
      stream.begin_ += copied;
      self.complete({}, copied);
    }
  };

  Stream next_;
  std::vector<char> storage_;
  std::size_t begin_ = 0;  // unread bytes are storage_[begin_, end_)
  std::size_t end_ = 0;
};

}  // namespace platform::ndt7
