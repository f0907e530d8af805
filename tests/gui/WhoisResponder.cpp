/*
 * Serves a fixed reply to TCP connections on the loopback address from a background thread that
 * Start launches once the port is bound, and Stop joins before it closes the sockets. Serve
 * records each connection's first line under m_lock, and Requests copies that list out. In silent
 * mode each connection is kept open in m_held until Stop.
 */
#include "tests/gui/WhoisResponder.h"

#include <ws2tcpip.h>

WhoisResponder::~WhoisResponder()
{
    Stop();
}

bool WhoisResponder::Start(const std::string& reply, bool silent, unsigned port)
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return false;
    m_reply = reply;
    m_silent = silent;
    m_stop = false;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Another test of the machine may hold the port for a few seconds.
    for (int attempt = 0; attempt < 60; ++attempt)
    {
        m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (m_listener != INVALID_SOCKET &&
            bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && listen(m_listener, 8) == 0)
        {
            m_thread = std::thread(&WhoisResponder::Serve, this);
            return true;
        }
        if (m_listener != INVALID_SOCKET)
            closesocket(m_listener);
        m_listener = INVALID_SOCKET;
        // With 60 attempts half a second apart, Start gives up after about 30 seconds.
        Sleep(500);
    }
    WSACleanup();
    return false;
}

void WhoisResponder::Serve()
{
    while (!m_stop)
    {
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(m_listener, &ready);
        // The 100 ms timeout lets the loop see m_stop soon after Stop sets it, because accept is
        // only called once select reports a waiting connection.
        timeval wait = {0, 100000};
        if (select(0, &ready, nullptr, nullptr, &wait) <= 0)
            continue;
        SOCKET client = accept(m_listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            continue;
        // The request is one line: read until its line feed (or a second has passed).
        std::string request;
        DWORD start = GetTickCount();
        while (request.find('\n') == std::string::npos && GetTickCount() - start < 1000)
        {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(client, &readable);
            timeval piece = {0, 100000};
            if (select(0, &readable, nullptr, nullptr, &piece) <= 0)
                continue;
            char buffer[512];
            int got = recv(client, buffer, sizeof(buffer), 0);
            // A closed or failed connection ends the read early, and whatever arrived is still
            // recorded.
            if (got <= 0)
                break;
            request.append(buffer, got);
        }
        std::lock_guard<std::mutex> hold(m_lock);
        m_requests.push_back(request);
        if (m_silent)
        {
            m_held.push_back(client);
            continue;
        }
        send(client, m_reply.data(), static_cast<int>(m_reply.size()), 0);
        // Shutting down the send side before closing tells the client the reply is complete.
        shutdown(client, SD_SEND);
        closesocket(client);
    }
}

void WhoisResponder::Stop()
{
    // Stop after a failed Start returns here, so WSACleanup only matches the WSAStartup of a Start
    // that bound the port.
    if (m_listener == INVALID_SOCKET)
        return;
    m_stop = true;
    // Joining first means Serve no longer uses the listener or adds to m_held when they are
    // closed.
    if (m_thread.joinable())
        m_thread.join();
    closesocket(m_listener);
    m_listener = INVALID_SOCKET;
    for (SOCKET held : m_held)
        closesocket(held);
    m_held.clear();
    WSACleanup();
}

std::vector<std::string> WhoisResponder::Requests()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_requests;
}
