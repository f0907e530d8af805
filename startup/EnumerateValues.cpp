#include "startup/EnumerateValues.h"

#include "registry/RegEnumerator.h"
#include "registry/RegKeyHolder.h"

#include <cstring>

namespace {

const DWORD BufferSize = 1024;

}  // namespace

int EnumerateValues(HKEY root, const std::string& path, const std::function<bool(const EnumeratedValue&)>& visit,
                    REGSAM view)
{
    CRegKeyHolder key;
    if (key.Open(root, path.c_str(), KEY_READ | view) != ERROR_SUCCESS)
        return -1;
    CRegEnumerator values(key.Get(), BufferSize, BufferSize);
    // A value larger than the buffers is visited as one that does not fit.
    values.SetGrowth(0);
    int index = 0;
    for (;; ++index)
    {
        CRegEnumerator::Step step = values.Value(static_cast<DWORD>(index));
        if (step == CRegEnumerator::End)
            break;
        EnumeratedValue value;
        value.type = values.Type();
        value.fits = step == CRegEnumerator::Item;
        if (value.fits)
        {
            value.name.assign(values.Name(), values.NameLength());
            const char* text = reinterpret_cast<const char*>(values.Data());
            value.data.assign(text, strnlen(text, values.DataLength()));
        }
        if (!visit(value))
        {
            ++index;
            break;
        }
    }
    return index;
}
