/*
 * Serves one canned WHOIS behaviour to a test on a background thread. The constructor retries
 * binding while the address is taken and starts the thread only once a listener exists; Serve
 * accepts in a loop and passes each client to Handle, which records the request under m_lock for
 * Requests(). Stop sets m_stop, joins the thread and only then closes held clients and the
 * listener, since the thread uses both.
 */
#include "tests/kit/WhoisResponder.h"

#include "tests/kit/WaitUntil.h"

#include <cstring>

namespace {

// Waits at most the given microseconds for data or a connection; 50000 is 50 ms, which bounds how
// long a loop takes to see m_stop.
bool Readable(SOCKET s, long microseconds)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval limit = {0, microseconds};
    return select(0, &set, nullptr, nullptr, &limit) > 0;
}

}  // namespace

WhoisResponder::WhoisResponder(const char* address, unsigned short port, Mode mode, std::string answer,
                               WhoisLimits limits)
    : m_mode(mode), m_answer(std::move(answer)), m_lifetime(limits.lifetime)
{
    WSADATA data;
    m_winsock = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    // Another test of the machine may hold a fixed port for a few seconds.
    if (!PollUntil([&] { return Listen(address, port); }, limits.patience, std::chrono::milliseconds(500)))
        return;
    // With a patience of zero Listen is tried once; when every try fails no thread starts and
    // Bound() is false.
    m_thread = std::thread([this] { Serve(); });
}

bool WhoisResponder::Listen(const char* address, unsigned short port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in local;
    std::memset(&local, 0, sizeof local);
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = inet_addr(address);
    BOOL exclusive = TRUE;
    // Exclusive use makes a port another socket holds fail the bind, which is what the retries
    // wait out.
    setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
    if (bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || listen(s, 8) != 0)
    {
        // Kept from the last failed try, for BindError(); a later success clears it.
        m_bindError = WSAGetLastError();
        closesocket(s);
        return false;
    }
    int length = sizeof local;
    // With port 0 the system picks the port; reading it back here is what Port() reports.
    getsockname(s, reinterpret_cast<sockaddr*>(&local), &length);
    m_port = ntohs(local.sin_port);
    m_bindError = 0;
    m_listener = s;
    return true;
}

WhoisResponder::~WhoisResponder()
{
    Stop();
    if (m_winsock)
        WSACleanup();
}

void WhoisResponder::Stop()
{
    // Set before the join, so Serve and a Handle still reading both leave their loops within about
    // 50 ms.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    // Runs after the join, so the serve thread no longer adds to m_held; a second Stop finds
    // nothing left to close.
    for (SOCKET client : m_held)
        closesocket(client);
    m_held.clear();
    if (m_listener != INVALID_SOCKET)
        closesocket(m_listener);
    m_listener = INVALID_SOCKET;
}

std::vector<std::string> WhoisResponder::Requests() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_requests;
}

void WhoisResponder::Serve()
{
    // Even a responder nobody stops quits accepting after m_lifetime.
    const auto end = std::chrono::steady_clock::now() + m_lifetime;
    while (!m_stop && std::chrono::steady_clock::now() < end)
    {
        if (!Readable(m_listener, 50000))
            continue;
        SOCKET client = accept(m_listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            continue;
        ++m_connections;
        Handle(client);
        if (m_mode == Mode::Silent)
            m_held.push_back(client);  // open, saying nothing, until the responder stops
        else
            closesocket(client);
    }
}

void WhoisResponder::Handle(SOCKET client)
{
    // Returns before reading, so these connections count in Connections() but leave nothing in
    // Requests().
    if (m_mode == Mode::CloseAtOnce)
        return;
    // The request ends with its line end; a client that sends none gets two seconds.
    std::string request;
    DWORD start = GetTickCount();
    // The unsigned tick difference stays right across a GetTickCount wrap.
    while (request.find("\r\n") == std::string::npos && GetTickCount() - start < 2000 && !m_stop)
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
        // The test thread reads m_requests through Requests() while this thread appends.
        std::lock_guard<std::mutex> hold(m_lock);
        m_requests.push_back(request);
    }
    if (m_mode == Mode::Silent)
        return;
    DWORD sendLimit = 5000;
    // Bounds a send that would otherwise block on a client that stops reading.
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&sendLimit), sizeof sendLimit);
    size_t sent = 0;
    while (sent < m_answer.size())
    {
        int n = send(client, m_answer.data() + sent, static_cast<int>(m_answer.size() - sent), 0);
        if (n <= 0)
            break;  // the client stopped reading (the reply cap): fine
        sent += static_cast<size_t>(n);
    }
    // Ends the answer with a FIN before the socket is closed, so the client reads everything sent.
    shutdown(client, SD_SEND);
}
