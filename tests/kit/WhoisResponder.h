#pragma once

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct WhoisLimits
{
    // How long to keep trying while another test holds the address (a fixed port).
    std::chrono::milliseconds patience{0};
    // How long it accepts connections at the most.
    std::chrono::milliseconds lifetime{60000};
};

// A WHOIS server of the test's own on a loopback address, answering every connection
// in one way. It accepts until stopped or destroyed, for a bounded time; a silent one
// holds its connections open until then, so a client without time-outs never returns.
class WhoisResponder
{
public:
    enum class Mode
    {
        Answer,       // reads the request, sends the answer, closes
        CloseAtOnce,  // accepts and closes without reading
        Silent,       // accepts, reads the request and never answers (until stopped)
    };

    // port 0 takes a free port. Bound() says whether the address could be taken, and
    // BindError() why not.
    WhoisResponder(const char* address, unsigned short port, Mode mode, std::string answer = std::string(),
                   WhoisLimits limits = WhoisLimits());
    ~WhoisResponder();
    WhoisResponder(const WhoisResponder&) = delete;
    WhoisResponder& operator=(const WhoisResponder&) = delete;

    bool Bound() const { return m_listener != INVALID_SOCKET; }
    int BindError() const { return m_bindError; }
    unsigned short Port() const { return m_port; }

    // The requests received so far, one per connection (what came up to the line end).
    std::vector<std::string> Requests() const;
    int Connections() const { return m_connections; }

    // Stops accepting and closes every connection; the requests stay readable.
    void Stop();

private:
    bool Listen(const char* address, unsigned short port);
    void Serve();
    void Handle(SOCKET client);

    Mode m_mode;
    std::string m_answer;
    std::chrono::milliseconds m_lifetime;
    SOCKET m_listener = INVALID_SOCKET;
    int m_bindError = 0;
    unsigned short m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_lock;
    std::vector<std::string> m_requests;
    std::vector<SOCKET> m_held;
    std::thread m_thread;
    bool m_winsock = false;
};
