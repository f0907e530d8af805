#include "tools/xdbtool/TextCodec.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#include <cerrno>
#endif

#include <vector>

#ifdef _WIN32

namespace {

bool Convert(UINT from, UINT to, const std::string& in, std::string& out)
{
    out.clear();
    if (in.empty())
        return true;
    int wide = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()), nullptr, 0);
    if (wide <= 0)
        return false;
    std::vector<wchar_t> buffer(wide);
    MultiByteToWideChar(from, 0, in.data(), static_cast<int>(in.size()), buffer.data(), wide);
    BOOL lossy = FALSE;
    BOOL* lossyFlag = (to == CP_UTF8) ? nullptr : &lossy;
    int bytes = WideCharToMultiByte(to, 0, buffer.data(), wide, nullptr, 0, nullptr, lossyFlag);
    if (bytes <= 0 || lossy)
        return false;
    out.resize(bytes);
    WideCharToMultiByte(to, 0, buffer.data(), wide, &out[0], bytes, nullptr, nullptr);
    return true;
}

}  // namespace

bool Utf8ToSystem(const std::string& utf8, std::string& out)
{
    return Convert(CP_UTF8, 949, utf8, out);
}
bool SystemToUtf8(const std::string& text, std::string& out)
{
    return Convert(949, CP_UTF8, text, out);
}
std::string ArgumentToSystem(const std::string& arg)
{
    return arg;
}
std::string SystemToConsole(const std::string& text)
{
    return text;
}

#else

namespace {

bool Convert(const char* from, const char* to, const std::string& in, std::string& out)
{
    out.clear();
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::vector<char> source(in.begin(), in.end());
    char* inPtr = source.data();
    size_t inLeft = source.size();
    std::vector<char> buffer(in.size() * 2 + 16);
    bool ok = true;
    while (inLeft > 0)
    {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), outPtr - buffer.data());
        if (rc == static_cast<size_t>(-1) && errno != E2BIG)
        {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    return ok;
}

}  // namespace

bool Utf8ToSystem(const std::string& utf8, std::string& out)
{
    return Convert("UTF-8", "CP949", utf8, out);
}
bool SystemToUtf8(const std::string& text, std::string& out)
{
    return Convert("CP949", "UTF-8", text, out);
}

std::string ArgumentToSystem(const std::string& arg)
{
    std::string out;
    return Utf8ToSystem(arg, out) ? out : arg;
}

std::string SystemToConsole(const std::string& text)
{
    std::string out;
    return SystemToUtf8(text, out) ? out : text;
}

#endif
