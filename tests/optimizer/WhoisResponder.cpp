#include "WhoisResponder.h"

#include <cstring>

namespace {

const DWORD LifetimeMs = 60000;

bool Readable(SOCKET s, long microseconds)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval limit = {0, microseconds};
    return select(0, &set, nullptr, nullptr, &limit) > 0;
}

}  // namespace

WhoisResponder::WhoisResponder(const char* address, unsigned short port, Mode mode, std::string answer)
    : m_mode(mode), m_answer(std::move(answer))
{
    WSADATA data;
    m_winsock = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in local;
    std::memset(&local, 0, sizeof local);
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = inet_addr(address);
    BOOL exclusive = TRUE;
    setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
    if (bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || listen(s, 8) != 0)
    {
        m_bindError = WSAGetLastError();
        closesocket(s);
        return;
    }
    int length = sizeof local;
    getsockname(s, reinterpret_cast<sockaddr*>(&local), &length);
    m_port = ntohs(local.sin_port);
    m_listener = s;
    m_thread = std::thread([this] { Serve(); });
}

WhoisResponder::~WhoisResponder()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    for (SOCKET client : m_held)
        closesocket(client);
    if (m_listener != INVALID_SOCKET)
        closesocket(m_listener);
    if (m_winsock)
        WSACleanup();
}

std::vector<std::string> WhoisResponder::Requests() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_requests;
}

void WhoisResponder::Serve()
{
    DWORD start = GetTickCount();
    while (!m_stop && GetTickCount() - start < LifetimeMs)
    {
        if (!Readable(m_listener, 50000))
            continue;
        SOCKET client = accept(m_listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            continue;
        ++m_connections;
        Handle(client);
        if (m_mode == Mode::Silent)
            m_held.push_back(client);  // open, saying nothing, until the responder is destroyed
        else
            closesocket(client);
    }
}

void WhoisResponder::Handle(SOCKET client)
{
    if (m_mode == Mode::CloseAtOnce)
        return;
    // The request ends with its line end; a client that sends none gets two seconds.
    std::string request;
    DWORD start = GetTickCount();
    while (request.find("\r\n") == std::string::npos && GetTickCount() - start < 2000)
    {
        if (!Readable(client, 50000))
            continue;
        char piece[256];
        int n = recv(client, piece, sizeof piece, 0);
        if (n <= 0)
            break;
        request.append(piece, static_cast<size_t>(n));
    }
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_requests.push_back(request);
    }
    if (m_mode == Mode::Silent)
        return;
    DWORD sendLimit = 5000;
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&sendLimit), sizeof sendLimit);
    size_t sent = 0;
    while (sent < m_answer.size())
    {
        int n = send(client, m_answer.data() + sent, static_cast<int>(m_answer.size() - sent), 0);
        if (n <= 0)
            break;  // the client stopped reading (the reply cap): fine
        sent += static_cast<size_t>(n);
    }
    shutdown(client, SD_SEND);
}
