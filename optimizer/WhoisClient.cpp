#include "optimizer/WhoisClient.h"

#include "optimizer/ConnectionRules.h"

#include "platform/SocketOwner.h"

#include <cstring>
#include <stdexcept>

namespace {

// Winsock for the length of one query.
class CWinsockUse
{
public:
    CWinsockUse()
    {
        WSADATA data;
        m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~CWinsockUse()
    {
        if (m_started)
            WSACleanup();
    }
    CWinsockUse(const CWinsockUse&) = delete;
    CWinsockUse& operator=(const CWinsockUse&) = delete;
    bool Started() const { return m_started; }

private:
    bool m_started;
};

timeval TimeoutFor(unsigned milliseconds)
{
    timeval limit;
    limit.tv_sec = static_cast<long>(milliseconds / 1000);
    limit.tv_usec = static_cast<long>((milliseconds % 1000) * 1000);
    return limit;
}

// True when the socket can be written (connected) or read within the time given.
bool WaitFor(SOCKET s, bool forWriting, unsigned milliseconds)
{
    fd_set ready;
    fd_set failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(s, &ready);
    FD_SET(s, &failed);
    timeval limit = TimeoutFor(milliseconds);
    int count = select(0, forWriting ? nullptr : &ready, forWriting ? &ready : nullptr, &failed, &limit);
    return count > 0 && FD_ISSET(s, &ready) && !FD_ISSET(s, &failed);
}

// Connects without blocking, waiting at most the time given, then makes the socket
// blocking again.
bool ConnectWithin(SOCKET s, const sockaddr_in& server, unsigned milliseconds)
{
    u_long nonBlocking = 1;
    if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0)
        return false;
    if (connect(s, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0)
    {
        if (WSAGetLastError() != WSAEWOULDBLOCK || !WaitFor(s, true, milliseconds))
            return false;
        int error = 0;
        int length = sizeof error;
        if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0 || error != 0)
            return false;
    }
    u_long blocking = 0;
    return ioctlsocket(s, FIONBIO, &blocking) == 0;
}

bool SendAll(SOCKET s, const std::string& data, unsigned milliseconds)
{
    DWORD limit = milliseconds;
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&limit), sizeof limit);
    size_t sent = 0;
    while (sent < data.size())
    {
        int n = send(s, data.data() + sent, static_cast<int>(data.size() - sent), 0);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Reads until the peer closes, a receive fails, the cap is reached or the time is up.
std::string ReceiveReply(SOCKET s, unsigned milliseconds)
{
    std::string reply;
    DWORD start = GetTickCount();
    char piece[WhoisPieceBytes];
    for (;;)
    {
        DWORD spent = GetTickCount() - start;
        if (spent >= milliseconds || !WaitFor(s, false, milliseconds - spent))
            break;
        int n = recv(s, piece, sizeof piece, 0);
        if (n <= 0 || !AppendWhoisPiece(reply, piece, static_cast<size_t>(n)))
            break;
    }
    return reply;
}

}  // namespace

CWhoisClient::CWhoisClient(const std::string& serverAddress, unsigned short port, unsigned connectTimeoutMs,
                           unsigned receiveTimeoutMs)
    : m_serverAddress(serverAddress), m_port(port), m_connectTimeoutMs(connectTimeoutMs),
      m_receiveTimeoutMs(receiveTimeoutMs)
{
    uint8_t octets[4];
    if (!ParseIpv4Address(serverAddress, octets))
        throw std::invalid_argument("the WHOIS server \"" + serverAddress + "\" is not a numeric IPv4 address");
    std::memcpy(m_octets, octets, sizeof m_octets);
}

std::string CWhoisClient::Query(const std::string& text) const
{
    try
    {
        CWinsockUse winsock;
        if (!winsock.Started())
            return "";
        CSocketOwner s(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
        if (!s)
            return "";
        sockaddr_in server;
        std::memset(&server, 0, sizeof server);
        server.sin_family = AF_INET;
        server.sin_port = htons(m_port);
        std::memcpy(&server.sin_addr, m_octets, sizeof m_octets);
        if (!ConnectWithin(s.Get(), server, m_connectTimeoutMs))
            return "";
        if (!SendAll(s.Get(), WhoisRequest(text), m_receiveTimeoutMs))
            return "";
        return ReceiveReply(s.Get(), m_receiveTimeoutMs);
    }
    catch (...)
    {
        return "";
    }
}
