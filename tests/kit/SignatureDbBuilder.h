#pragma once

#include <memory>
#include <string>

class CDbConnection;
class CDbStatement;

// A signature file of a test's or a benchmark's own: the three tables of the format,
// rows added in one transaction, the scanner's two indexes, then sealed into place.
class SignatureDbBuilder
{
public:
    // Starts the plain file afresh at plainPath.
    explicit SignatureDbBuilder(const std::string& plainPath);
    ~SignatureDbBuilder();
    SignatureDbBuilder(const SignatureDbBuilder&) = delete;
    SignatureDbBuilder& operator=(const SignatureDbBuilder&) = delete;

    // One spyware_info row (no install path).
    void Item(int inputNo, const char* type, const char* name, const char* risk);
    // One spyware_pattern row; a null regName or regValue is stored as NULL.
    void Pattern(int inputNo, const char* root, const std::string& subpath, int patternNo, const char* regName,
                 const char* regValue, const char* windirFlag = "0", const char* windirFlag2 = "0");
    // One spyware_file row.
    void File(int inputNo, int fileNo, const char* windirFlag, const std::string& folder, const std::string& name);

    // Ends the rows, adds the indexes and seals the file into containerPath (under the
    // key of the installation ProgramDir points at); the plain file goes. Whether it
    // was sealed. No row can be added afterwards.
    bool Seal(const std::string& containerPath);

private:
    void Finish();

    std::string m_plain;
    std::unique_ptr<CDbConnection> m_db;
    std::unique_ptr<CDbStatement> m_info;
    std::unique_ptr<CDbStatement> m_pattern;
    std::unique_ptr<CDbStatement> m_file;
};
