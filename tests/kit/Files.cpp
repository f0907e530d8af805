/*
 * Reads files in binary mode through one shared helper that appends 8 KB chunks. ReadWholeFile and
 * WholeFileBytes quietly turn any failure into an empty result. FileText reports a non-fatal test
 * failure at the caller's file and line, and WriteWholeFile a fatal one.
 */
#include "tests/kit/Files.h"

#include <gtest/gtest.h>

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

// On a read error the bytes read so far stay appended, so every caller clears text when this
// returns false.
bool ReadInto(const std::string& path, std::string& text)
{
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return false;
    char buffer[8192];
    for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), in)) > 0;)
        text.append(buffer, got);
    // A zero from fread ends the loop both at end of file and on error; ferror tells the two
    // apart.
    bool ok = !std::ferror(in);
    std::fclose(in);
    return ok;
}

}  // namespace

std::string ReadWholeFile(const std::string& path)
{
    std::string text;
    if (!ReadInto(path, text))
        text.clear();
    return text;
}

std::vector<unsigned char> WholeFileBytes(const std::string& path)
{
    std::string text = ReadWholeFile(path);
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::string FileText(const std::string& path, const char* file, int line)
{
    std::string text;
    if (!ReadInto(path, text))
    {
        // Non-fatal, so the test goes on and its checks run against an empty text.
        GTEST_MESSAGE_AT_(file, line, ("cannot read " + path).c_str(), testing::TestPartResult::kNonFatalFailure);
        text.clear();
    }
    return text;
}

void WriteWholeFile(const std::string& path, const std::string& bytes, const char* file, int line)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool ok = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The file is closed even after a short write, and a failing fclose also counts as a failure
    // because buffered bytes are flushed there.
    if (out)
        ok = std::fclose(out) == 0 && ok;
    if (!ok)
        GTEST_MESSAGE_AT_(file, line, ("cannot write " + path).c_str(), testing::TestPartResult::kFatalFailure);
}

bool FileExists(const std::string& path)
{
#ifdef _WIN32
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    struct stat info;
    return stat(path.c_str(), &info) == 0;
#endif
}
