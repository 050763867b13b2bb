/*
 * Reads routing state from the kernel over rtnetlink in two ways. A one-shot dump of every route
 * keeps the unicast default routes of the main table and turns their outgoing interface indexes
 * into names. A subscription socket is bound to the link, address and route groups; the caller
 * polls it and calls drain(), then re-reads the state with the dump. The dump socket is owned by a
 * small wrapper that closes it at scope exit.
 */
#include "platform/net/RouteNetlink.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace platform::net {
namespace {

class Socket {
 public:
  // A failed socket() leaves fd_ negative, which callers test before use; SOCK_CLOEXEC keeps the
  // descriptor out of child processes.
  Socket() : fd_(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE)) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

void addInterface(int index, std::vector<std::string>& names) {
  char name[IF_NAMESIZE] = {};
  // Indexes of zero or below, and ones that no longer name an interface, are skipped. Duplicates
  // are kept once, so IPv4 and IPv6 default routes through eth0 give one "eth0".
  if (index <= 0 || ::if_indextoname(static_cast<unsigned>(index), name) == nullptr) return;
  if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

// The outgoing interfaces of one route message, when it is a unicast default route of main.
void collectDefaultRoute(const nlmsghdr* header, std::vector<std::string>& names) {
  const auto* route = static_cast<const rtmsg*>(NLMSG_DATA(header));
  // A destination prefix length of 0 is what makes a route a default route.
  if (route->rtm_dst_len != 0 || route->rtm_type != RTN_UNICAST) return;
  // The header's rtm_table field holds only a byte, so an RTA_TABLE attribute, when present,
  // overrides it with the full 32-bit table id.
  unsigned table = route->rtm_table;
  std::vector<int> interfaces;
  int length = static_cast<int>(RTM_PAYLOAD(header));
  for (auto* attribute = RTM_RTA(route); RTA_OK(attribute, length);
       attribute = RTA_NEXT(attribute, length)) {
    // The payload size is checked before memcpy so a short attribute is never read past its end;
    // memcpy also avoids an unaligned read.
    if (attribute->rta_type == RTA_TABLE && RTA_PAYLOAD(attribute) >= sizeof(std::uint32_t)) {
      std::memcpy(&table, RTA_DATA(attribute), sizeof(std::uint32_t));
    } else if (attribute->rta_type == RTA_OIF && RTA_PAYLOAD(attribute) >= sizeof(int)) {
      int index = 0;
      std::memcpy(&index, RTA_DATA(attribute), sizeof(int));
      interfaces.push_back(index);
    } else if (attribute->rta_type == RTA_MULTIPATH) {
      auto* hop = static_cast<const rtnexthop*>(RTA_DATA(attribute));
      int left = static_cast<int>(RTA_PAYLOAD(attribute));
      // A hop is taken only while its stated length covers a whole rtnexthop and fits in what is
      // left, so a corrupt length ends the walk.
      while (left >= static_cast<int>(sizeof(rtnexthop)) && hop->rtnh_len >= sizeof(rtnexthop) &&
             hop->rtnh_len <= left) {
        interfaces.push_back(hop->rtnh_ifindex);
        left -= RTNH_ALIGN(hop->rtnh_len);
        hop = RTNH_NEXT(hop);
      }
    }
  }
  // The table is known only after every attribute is read, which is why interfaces are gathered
  // first and dropped here for other tables.
  if (table != RT_TABLE_MAIN) return;
  for (int index : interfaces) addInterface(index, names);
}

}  // namespace

std::optional<std::vector<std::string>> defaultRouteInterfaces() {
  Socket socket;
  if (socket.fd() < 0) return std::nullopt;
  // A 2-second receive timeout makes a silent kernel end in a failed recv, which returns nothing,
  // instead of blocking forever.
  const timeval timeout{2, 0};
  ::setsockopt(socket.fd(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

  struct {
    nlmsghdr header;
    rtmsg route;
  } request{};
  request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
  request.header.nlmsg_type = RTM_GETROUTE;
  request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  request.header.nlmsg_seq = 1;
  // AF_UNSPEC asks for the IPv4 and IPv6 routes in one dump.
  request.route.rtm_family = AF_UNSPEC;
  sockaddr_nl kernel{};
  kernel.nl_family = AF_NETLINK;
  if (::sendto(socket.fd(), &request, request.header.nlmsg_len, 0,
               reinterpret_cast<const sockaddr*>(&kernel), sizeof kernel) < 0)
    return std::nullopt;

  std::vector<std::string> names;
  // The buffer is aligned so it can be read as nlmsghdr. A dump may span several recv calls, so
  // reading goes on until NLMSG_DONE.
  alignas(nlmsghdr) std::array<char, 32768> buffer;
  for (;;) {
    const ssize_t received = ::recv(socket.fd(), buffer.data(), buffer.size(), 0);
    // An interrupted recv is retried; a timeout, error or closed socket gives nothing.
    if (received < 0 && errno == EINTR) continue;
    if (received <= 0) return std::nullopt;
    auto length = static_cast<unsigned>(received);
    for (auto* header = reinterpret_cast<const nlmsghdr*>(buffer.data()); NLMSG_OK(header, length);
         header = NLMSG_NEXT(header, length)) {
      // NLMSG_DONE closes the dump with everything gathered; an NLMSG_ERROR reply discards the
      // partial list.
      if (header->nlmsg_type == NLMSG_DONE) return names;
      if (header->nlmsg_type == NLMSG_ERROR) return std::nullopt;
      if (header->nlmsg_type == RTM_NEWROUTE) collectDefaultRoute(header, names);
    }
  }
}

RouteChangeSubscription::RouteChangeSubscription() {
  // Non-blocking, so neither polling code nor drain() can stall on this descriptor.
  fd_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
  if (fd_ < 0) return;
  sockaddr_nl local{};
  local.nl_family = AF_NETLINK;
  local.nl_groups =
      RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
  // On a failed bind the socket is closed and fd_ reset, so isOpen() reports false.
  if (::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

RouteChangeSubscription::~RouteChangeSubscription() {
  if (fd_ >= 0) ::close(fd_);
}

// Reads until recv has nothing more (for example EAGAIN) or fails with an error other than EINTR
// or ENOBUFS.
void RouteChangeSubscription::drain() {
  std::array<char, 8192> buffer;
  for (;;) {
    const ssize_t received = ::recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
    // An overrun (ENOBUFS) only means changes were dropped; the caller re-reads the state anyway.
    if (received > 0 || (received < 0 && (errno == EINTR || errno == ENOBUFS))) continue;
    return;
  }
}

}  // namespace platform::net
