/*
 * Turns backed-up and live registry values into texts that can be compared and shown, and formats
 * the resulting records for the completion box and the report file. CompareKeyValues matches
 * values by upper-case name, uses SameRegData to decide whether they are equal, and RegDataText to
 * show both sides. DifferenceLine and BoxLine each flatten a record onto one line, the first for
 * the report and the second for the box.
 */
#include "optimizer/RestoreDifference.h"

#include "optimizer/OptimizerTexts.h"
#include "optimizer/RegValueTypes.h"
#include "platform/Cp949Text.h"

#include <cstring>
#include <map>

namespace {

using regvaluetypes::Digits;
using regvaluetypes::TypeBinary;
using regvaluetypes::TypeDword;
using regvaluetypes::TypeExpandSz;
using regvaluetypes::TypeSz;

// The box shows at most ten record lines, and each is passed to CutAtCharBoundary with 120 bytes.
const size_t BoxRecords = 10;
const size_t BoxLineBytes = 120;

// For the two string types this is the count of bytes before the first zero; for any other type it
// is the whole size. So "ab" followed by two zeros gives 2. A size of 0 gives 0 without reading
// data.
size_t TextLength(uint32_t type, const unsigned char* data, size_t size)
{
    if (type != TypeSz && type != TypeExpandSz)
        return size;
    const void* zero = size ? std::memchr(data, 0, size) : nullptr;
    return zero ? static_cast<const unsigned char*>(zero) - data : size;
}

// Tabs and line breaks become spaces, so a record stays on one line and always keeps exactly four
// tab-separated fields.
std::string NoTabs(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return text;
}

std::string BoxLine(const RestoreDifference& d)
{
    std::string line = d.key;
    if (!d.value.empty())
        line += " / " + d.value;
    line += ": " + d.expected + " -> " + d.found;
    return CutAtCharBoundary(NoTabs(line), BoxLineBytes);
}

}  // namespace

std::string RegDataText(uint32_t type, const unsigned char* data, size_t size)
{
    // Only TypeSz is quoted, and only when every byte before its zero is 0x20 or above; the text
    // is not escaped. TypeExpandSz and any other text fall through to hex(N).
    if (type == TypeSz)
    {
        size_t length = TextLength(type, data, size);
        bool printable = true;
        for (size_t k = 0; k < length; ++k)
            printable = printable && data[k] >= 0x20;
        if (printable)
            return "\"" + std::string(reinterpret_cast<const char*>(data), length) + "\"";
    }
    if (type == TypeDword && size == 4)
    {
        // Read little-endian, so the bytes 0a 00 00 00 give 10 and show as dword:0000000a.
        uint32_t value = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
        std::string text = "dword:";
        for (int k = 0; k < 8; ++k)
            text += Digits[(value >> (28 - 4 * k)) & 15];
        return text;
    }
    // Type 3 shows as hex:, and any other type as hex(N): with N in lowercase hex and no leading
    // zeros, so type 7 gives hex(7):. The do-while writes 0 for type 0. All bytes follow,
    // separated by commas, with no trailing comma.
    std::string text = "hex";
    if (type != TypeBinary)
    {
        std::string number;
        uint32_t rest = type;
        do
        {
            number.insert(number.begin(), Digits[rest & 15]);
            rest >>= 4;
        } while (rest);
        text += "(" + number + ")";
    }
    text += ':';
    for (size_t k = 0; k < size; ++k)
    {
        if (k)
            text += ',';
        text += Digits[data[k] >> 4];
        text += Digits[data[k] & 15];
    }
    return text;
}

bool SameRegData(const RegExportValue& expected, uint32_t type, const unsigned char* data, size_t size)
{
    if (expected.type != type)
        return false;
    const unsigned char* want = expected.data.data();
    size_t wantLength = TextLength(type, want, expected.data.size());
    size_t haveLength = TextLength(type, data, size);
    // For string types only the bytes before each side's first zero are compared, so "ab" 00
    // equals "ab" 00 "x". The zero-length guard keeps memcmp away from empty buffers.
    return wantLength == haveLength && (wantLength == 0 || std::memcmp(want, data, wantLength) == 0);
}

void CompareKeyValues(const std::string& key, const std::vector<RegExportValue>& expected,
                      const std::vector<RegExportValue>& live, bool extrasGo, std::vector<RestoreDifference>& out)
{
    // Value names compare as the registry compares them: without regard to case.
    std::map<std::string, const RegExportValue*> found;
    // Live values are indexed by upper-case name; when two differ only in case, the later one is
    // kept.
    for (const RegExportValue& value : live)
        found[UpperCaseCp949(value.name)] = &value;
    std::map<std::string, bool> backedUp;
    for (const RegExportValue& want : expected)
    {
        std::string upper = UpperCaseCp949(want.name);
        backedUp[upper] = true;
        // The default value's empty name is shown as @.
        std::string name = want.name.empty() ? "@" : want.name;
        std::string wantText = RegDataText(want.type, want.data.data(), want.data.size());
        auto have = found.find(upper);
        if (have == found.end())
            out.push_back({key, name, wantText, CheckAbsentWord});
        else if (!SameRegData(want, have->second->type, have->second->data.data(), have->second->data.size()))
            out.push_back({key, name, wantText,
                           RegDataText(have->second->type, have->second->data.data(), have->second->data.size())});
    }
    if (!extrasGo)
        return;
    // Extra values are listed in live order, with the backup side shown as absent.
    for (const RegExportValue& value : live)
        if (!backedUp.count(UpperCaseCp949(value.name)))
            out.push_back({key, value.name.empty() ? "@" : value.name, CheckAbsentWord,
                           RegDataText(value.type, value.data.data(), value.data.size())});
}

std::string DifferenceLine(const RestoreDifference& d)
{
    return NoTabs(d.key) + "\t" + NoTabs(d.value) + "\t" + NoTabs(d.expected) + "\t" + NoTabs(d.found);
}

std::string RestoreCheckBoxText(const std::vector<RestoreDifference>& differences, const std::string& reportPath)
{
    std::string text = RestoreCheckStart + std::to_string(differences.size()) + RestoreCheckEnd + "\r\n\r\n";
    // With more than ten records, nine are shown and a tenth line gives the rest. For example, 12
    // records show 9 plus a line counting 3, while exactly ten show all ten.
    size_t shown = differences.size() <= BoxRecords ? differences.size() : BoxRecords - 1;
    for (size_t i = 0; i < shown; ++i)
        text += BoxLine(differences[i]) + "\r\n";
    if (shown < differences.size())
        text += RestoreCheckMoreStart + std::to_string(differences.size() - shown) + RestoreCheckMoreEnd + "\r\n";
    text += "\r\n";
    // An empty reportPath shows RestoreCheckNoReport in place of a path.
    text += reportPath.empty() ? std::string(RestoreCheckNoReport) : RestoreCheckReportStart + reportPath;
    text += "\r\n";
    // The restart text ends the box, with no line break after it.
    text += RestoreCheckRestart;
    return text;
}

std::string RestoreCheckReport(const std::vector<RestoreDifference>& differences)
{
    std::string text = std::string(CheckReportHeading) + "\r\n";
    for (const RestoreDifference& d : differences)
        text += DifferenceLine(d) + "\r\n";
    return text;
}
