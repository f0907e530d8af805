#pragma once

#include <winsock2.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A WHOIS server of the test on 127.0.0.1, port 43: it answers every connection with
// a fixed reply and closes, or, when silent, accepts and never answers until stopped.
class WhoisResponder
{
public:
    WhoisResponder() = default;
    ~WhoisResponder();
    WhoisResponder(const WhoisResponder&) = delete;
    WhoisResponder& operator=(const WhoisResponder&) = delete;

    // Listens (retrying for a while when another test holds the port); false when the
    // port could not be had.
    bool Start(const std::string& reply, bool silent, unsigned port = 43);
    void Stop();

    // What the clients sent, one entry per connection.
    std::vector<std::string> Requests();

private:
    void Serve();

    SOCKET m_listener = INVALID_SOCKET;
    std::string m_reply;
    bool m_silent = false;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_lock;
    std::vector<std::string> m_requests;
    std::vector<SOCKET> m_held;  // silent connections, closed by Stop
};
