/*
 * Writes a signature file row by row into a plain database and seals it. The constructor makes the
 * schema, opens one transaction and prepares one insert per table; Item, Pattern and File reuse
 * those statements; Seal must come last, because Finish drops the statements, commits, adds the
 * indexes and closes the connection. The destructor removes the plain file whether or not it was
 * sealed.
 */
#include "tests/kit/SignatureDbBuilder.h"

#include "store/DbConnection.h"
#include "store/SealedContainer.h"

#include <cstdio>

namespace {

// The three tables of a signature file.
const char SchemaSql[] =
    "CREATE TABLE spyware_info (input_no integer, type text, name text, security_risk text, install_path text);"
    "CREATE TABLE spyware_pattern (input_no integer, reg_root text, reg_subpath text, pattern_no integer,"
    " reg_name text, reg_value text, windir_flag text, windir_flag2 text);"
    "CREATE TABLE spyware_file (input_no integer, file_no integer, windir_flag text, sysdir text, file_name text);";

// Lets Pattern store a null pointer as SQL NULL instead of passing it on as text.
void BindTextOrNull(CDbStatement& statement, int index, const char* text)
{
    if (text)
        statement.BindText(index, text);
    else
        statement.BindNull(index);
}

}  // namespace

SignatureDbBuilder::SignatureDbBuilder(const std::string& plainPath) : m_plain(plainPath), m_db(new CDbConnection)
{
    // Any plain file left at this path is removed, so the schema is always created on an empty
    // database.
    std::remove(m_plain.c_str());
    m_db->Open(m_plain.c_str(), 0);
    m_db->ExecuteStatement(SchemaSql);
    m_db->ExecuteStatement("begin transaction;");
    // install_path is a literal NULL, so Item binds only four values.
    m_info.reset(new CDbStatement(m_db->PrepareStatement("INSERT INTO spyware_info VALUES(?, ?, ?, ?, NULL);")));
    m_pattern.reset(
        new CDbStatement(m_db->PrepareStatement("INSERT INTO spyware_pattern VALUES(?, ?, ?, ?, ?, ?, ?, ?);")));
    m_file.reset(new CDbStatement(m_db->PrepareStatement("INSERT INTO spyware_file VALUES(?, ?, ?, ?, ?);")));
}

SignatureDbBuilder::~SignatureDbBuilder()
{
    // The statements are released before the connection they were prepared on; rows of an
    // uncommitted transaction end with the file.
    m_info.reset();
    m_pattern.reset();
    m_file.reset();
    m_db.reset();
    std::remove(m_plain.c_str());
}

void SignatureDbBuilder::Item(int inputNo, const char* type, const char* name, const char* risk)
{
    m_info->BindInt(1, inputNo);
    m_info->BindText(2, type);
    m_info->BindText(3, name);
    m_info->BindText(4, risk);
    m_info->Execute();
}

void SignatureDbBuilder::Pattern(int inputNo, const char* root, const std::string& subpath, int patternNo,
                                 const char* regName, const char* regValue, const char* windirFlag,
                                 const char* windirFlag2)
{
    m_pattern->BindInt(1, inputNo);
    m_pattern->BindText(2, root);
    m_pattern->BindText(3, subpath.c_str());
    m_pattern->BindInt(4, patternNo);
    BindTextOrNull(*m_pattern, 5, regName);
    BindTextOrNull(*m_pattern, 6, regValue);
    m_pattern->BindText(7, windirFlag);
    m_pattern->BindText(8, windirFlag2);
    m_pattern->Execute();
}

void SignatureDbBuilder::File(int inputNo, int fileNo, const char* windirFlag, const std::string& folder,
                              const std::string& name)
{
    m_file->BindInt(1, inputNo);
    m_file->BindInt(2, fileNo);
    m_file->BindText(3, windirFlag);
    m_file->BindText(4, folder.c_str());
    m_file->BindText(5, name.c_str());
    m_file->Execute();
}

void SignatureDbBuilder::Finish()
{
    // m_db is null once Finish has run, so a second Seal skips straight to sealing.
    if (!m_db)
        return;
    m_info.reset();
    m_pattern.reset();
    m_file.reset();
    // The statements are dropped before the commit, and the indexes are made only after every row
    // is in.
    m_db->ExecuteStatement("commit transaction;");
    m_db->ExecuteStatement("CREATE INDEX pattern_item ON spyware_pattern (input_no);"
                           "CREATE INDEX file_item ON spyware_file (input_no);");
    m_db.reset();
}

bool SignatureDbBuilder::Seal(const std::string& containerPath)
{
    Finish();
    // Qualified with :: because the member Seal hides the free function of the same name.
    bool sealed = ::Seal(m_plain.c_str(), containerPath.c_str());
    std::remove(m_plain.c_str());
    return sealed;
}
