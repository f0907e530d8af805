#pragma once

#include <string>

// What a cure calls before it deletes a file: keep a copy so that it can be put back.
// A keeper never stops the deletion; it says its own failures. A folder is kept as
// every file below it. True when the copy is kept.
class IFileKeeper
{
public:
    virtual ~IFileKeeper() = default;
    virtual bool BeforeDelete(const std::string& path, int inputNo) = 0;
};
