#include "scanner/ShellDeleteFile.h"

#include "platform/ShellDelete.h"
#include "scanner/PathText.h"

namespace {

// Paths are held to what a one-item list of this many bytes carries (the path and two zeros).
const size_t ListBufferSize = 260;

}  // namespace

bool ShellDeleteFile(const std::string& path)
{
    // The shell expands a wildcard to everything it matches: one named item only.
    if (path.empty() || path.size() > ListBufferSize - 2 || path.find('\0') != std::string::npos || HasWildcard(path))
        return false;
    return ShellDeleteItem(path, 0).code == 0;
}
