#include "platform/MessageBox.h"

#include <mutex>
#include <utility>

namespace {
std::mutex g_lock;
MessageBoxHandler g_handler;
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        handler = g_handler;
    }
    if (handler)
        return handler(owner, text, caption, type);
    return MessageBoxA(owner, text, caption, type);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> hold(g_lock);
    std::swap(g_handler, handler);
    return handler;
}
