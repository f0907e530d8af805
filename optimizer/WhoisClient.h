#pragma once

#include <string>

// One WHOIS query over TCP to a numeric IPv4 address. Every step is bounded in time
// and the reply in size, so a server that never answers costs seconds, never a hang.
class CWhoisClient
{
public:
    static const unsigned short DefaultPort = 43;
    static const unsigned DefaultConnectTimeoutMs = 3000;
    static const unsigned DefaultReceiveTimeoutMs = 3000;

    // serverAddress must be a numeric IPv4 address in dotted-decimal form; anything
    // else throws std::invalid_argument (no name is ever looked up).
    explicit CWhoisClient(const std::string& serverAddress, unsigned short port = DefaultPort,
                          unsigned connectTimeoutMs = DefaultConnectTimeoutMs,
                          unsigned receiveTimeoutMs = DefaultReceiveTimeoutMs);

    // Sends the text followed by " \r\n" and gives what came back until the server
    // closed the connection, a receive failed, the receive time-out ran out (for the
    // whole reply, not per piece) or the reply reached its cap. "" when the
    // connection or the sending failed, or nothing came back.
    std::string Query(const std::string& text) const;

    const std::string& ServerAddress() const { return m_serverAddress; }

private:
    std::string m_serverAddress;
    unsigned char m_octets[4];
    unsigned short m_port;
    unsigned m_connectTimeoutMs;
    unsigned m_receiveTimeoutMs;
};
