#pragma once

#include "platform/MessageBox.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// One message box the code under test showed.
struct RecordedBox
{
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = 0;
};

// Records every message box shown while it lives and answers it instead of the user:
// with OK unless told otherwise, or per box. The handler it replaced comes back when
// it goes. Boxes may come from worker threads: Boxes() takes a consistent copy; the
// container-like accessors are for when no box can come any more.
class BoxRecorder
{
public:
    using Answerer = std::function<int(const RecordedBox&)>;

    explicit BoxRecorder(int answer = IDOK) : m_answer(answer)
    {
        m_previous = SetMessageBoxHandler([this](HWND owner, const char* text, const char* caption, UINT type) {
            RecordedBox box{owner, text ? text : "", caption ? caption : "", type};
            std::lock_guard<std::mutex> hold(m_lock);
            m_boxes.push_back(box);
            return m_answerer ? m_answerer(box) : m_answer;
        });
    }
    ~BoxRecorder() { SetMessageBoxHandler(std::move(m_previous)); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    // The answer to every following box.
    void Answer(int answer)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_answer = answer;
        m_answerer = nullptr;
    }
    // An answer chosen per box (called with the recorder's lock held).
    void AnswerWith(Answerer answerer)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_answerer = std::move(answerer);
    }

    std::vector<RecordedBox> Boxes() const
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_boxes;
    }
    void clear()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_boxes.clear();
    }
    std::size_t size() const
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_boxes.size();
    }
    bool empty() const { return size() == 0; }
    const RecordedBox& operator[](std::size_t index) const { return m_boxes[index]; }
    std::vector<RecordedBox>::const_iterator begin() const { return m_boxes.begin(); }
    std::vector<RecordedBox>::const_iterator end() const { return m_boxes.end(); }

private:
    mutable std::mutex m_lock;
    std::vector<RecordedBox> m_boxes;
    int m_answer;
    Answerer m_answerer;
    MessageBoxHandler m_previous;
};
