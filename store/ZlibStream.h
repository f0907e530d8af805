#pragma once

#include <zlib.h>

#include <cstring>

// Raw-deflate zlib streams (no zlib header, as ZIP entries store them), ended on every
// way out, a throw from a vector included. Neither copies nor moves: zlib keeps a
// pointer back to the stream it started.
class CInflateStream
{
public:
    CInflateStream()
    {
        std::memset(&m_stream, 0, sizeof(m_stream));
        m_started = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK;
    }
    ~CInflateStream()
    {
        if (m_started)
            inflateEnd(&m_stream);
    }
    CInflateStream(const CInflateStream&) = delete;
    CInflateStream& operator=(const CInflateStream&) = delete;

    explicit operator bool() const { return m_started; }
    z_stream& Get() { return m_stream; }

private:
    z_stream m_stream;
    bool m_started;
};

class CDeflateStream
{
public:
    CDeflateStream()
    {
        std::memset(&m_stream, 0, sizeof(m_stream));
        m_started =
            deflateInit2(&m_stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~CDeflateStream()
    {
        if (m_started)
            deflateEnd(&m_stream);
    }
    CDeflateStream(const CDeflateStream&) = delete;
    CDeflateStream& operator=(const CDeflateStream&) = delete;

    explicit operator bool() const { return m_started; }
    z_stream& Get() { return m_stream; }

private:
    z_stream m_stream;
    bool m_started;
};
