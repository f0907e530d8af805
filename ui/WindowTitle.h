#pragma once

// The main window's title: the second instance finds the first by it, and so do the
// command-line tool and the GUI tests.
inline constexpr char MainWindowTitle[] = "ZELKO Main";
