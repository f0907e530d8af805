#include "platform/CriticalSection.h"
#include "platform/FindOwner.h"
#include "platform/HandleOwner.h"
#include "platform/ModuleOwner.h"
#include "platform/SocketOwner.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// An unnamed event: a kernel handle of the NULL-on-failure family.
HANDLE NewEvent()
{
    return CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

bool IsOpen(HANDLE handle)
{
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

TEST(HandleOwner, ClosesWhenItGoesAndWhenReset)
{
    HANDLE raw = NewEvent();
    ASSERT_TRUE(IsOpen(raw));
    {
        CHandleOwner owner(raw);
        EXPECT_TRUE(owner);
        EXPECT_EQ(raw, owner.Get());
    }
    EXPECT_FALSE(IsOpen(raw));

    HANDLE first = NewEvent();
    HANDLE second = NewEvent();
    CHandleOwner owner(first);
    owner.Reset(second);
    EXPECT_FALSE(IsOpen(first));
    EXPECT_TRUE(IsOpen(second));
    owner.Reset();
    EXPECT_FALSE(IsOpen(second));
    EXPECT_FALSE(owner);
    EXPECT_EQ(nullptr, owner.Get());
}

TEST(HandleOwner, ReleaseHandsOverAndMoveKeepsOneOwner)
{
    HANDLE raw = NewEvent();
    {
        CHandleOwner owner(raw);
        EXPECT_EQ(raw, owner.Release());
        EXPECT_FALSE(owner);
    }
    EXPECT_TRUE(IsOpen(raw));

    {
        CHandleOwner from(raw);
        CHandleOwner to(std::move(from));
        EXPECT_FALSE(from);
        EXPECT_EQ(raw, to.Get());
        CHandleOwner assigned;
        assigned = std::move(to);
        EXPECT_TRUE(IsOpen(raw));
        EXPECT_EQ(raw, assigned.Get());
    }
    EXPECT_FALSE(IsOpen(raw));
}

TEST(HandleOwner, NeitherFailureValueIsAHandleOfEitherKind)
{
    EXPECT_FALSE(CHandleOwner());
    EXPECT_FALSE(CHandleOwner(nullptr));
    EXPECT_FALSE(CHandleOwner(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(CFileHandleOwner());
    EXPECT_FALSE(CFileHandleOwner(nullptr));
    EXPECT_FALSE(CFileHandleOwner(INVALID_HANDLE_VALUE));
    EXPECT_EQ(nullptr, CHandleOwner().Get());
    EXPECT_EQ(INVALID_HANDLE_VALUE, CFileHandleOwner().Get());
}

TEST(FileHandleOwner, ClosesTheFile)
{
    const char* name = "owner_test_file.tmp";
    DeleteFileA(name);
    {
        CFileHandleOwner file(
            CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        ASSERT_TRUE(file);
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(name));
    }
    // Delete-on-close: the file goes with its last handle.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(name));

    CFileHandleOwner missing(
        CreateFileA("no such folder\\none.tmp", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(missing);
}

TEST(ModuleOwner, FreesTheLibrary)
{
    const char* name = "msimg32.dll";
    ASSERT_EQ(nullptr, GetModuleHandleA(name)) << "the test needs a library nobody has loaded";
    {
        CModuleOwner module(LoadLibraryA(name));
        ASSERT_TRUE(module);
        EXPECT_EQ(module.Get(), GetModuleHandleA(name));
    }
    EXPECT_EQ(nullptr, GetModuleHandleA(name));
    EXPECT_FALSE(CModuleOwner(LoadLibraryA("no_such_library_here.dll")));
}

// A search handle is no kernel handle, so its closing cannot be seen from outside; what
// can be seen is that a released search stays usable and its failure value is no search.
TEST(FindOwner, ReleasesALiveSearchAndKnowsItsFailureValue)
{
    WIN32_FIND_DATAA entry;
    HANDLE raw;
    {
        CFindOwner find(FindFirstFileA("*", &entry));
        ASSERT_TRUE(find);
        raw = find.Release();
        EXPECT_FALSE(find);
    }
    EXPECT_TRUE(FindNextFileA(raw, &entry) || GetLastError() == ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(raw));
    CFindOwner none(FindFirstFileA("no such folder\\*", &entry));
    EXPECT_FALSE(none);
    EXPECT_EQ(INVALID_HANDLE_VALUE, none.Get());
}

TEST(SocketOwner, ClosesTheSocket)
{
    WSADATA data;
    ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 2), &data));
    SOCKET raw;
    {
        CSocketOwner s(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
        ASSERT_TRUE(s);
        raw = s.Get();
        int type = 0;
        int length = sizeof(type);
        EXPECT_EQ(0, getsockopt(raw, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &length));
    }
    int type = 0;
    int length = sizeof(type);
    EXPECT_EQ(SOCKET_ERROR, getsockopt(raw, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &length));
    EXPECT_EQ(WSAENOTSOCK, WSAGetLastError());
    EXPECT_FALSE(CSocketOwner());
    WSACleanup();
}

// Whether another thread can take the section right now.
bool OtherThreadCanEnter(CCriticalSection& section)
{
    bool entered = false;
    std::thread other([&] {
        entered = TryEnterCriticalSection(section.Get()) != FALSE;
        if (entered)
            section.Leave();
    });
    other.join();
    return entered;
}

TEST(CriticalSectionLock, HoldsForItsScopeOnly)
{
    CCriticalSection section;
    EXPECT_TRUE(OtherThreadCanEnter(section));
    {
        CCriticalSectionLock lock(section);
        EXPECT_FALSE(OtherThreadCanEnter(section));
    }
    EXPECT_TRUE(OtherThreadCanEnter(section));
}

}  // namespace
