// The scan worker: every signature row of every file, except items cured in the
// last 14 days, reported one by one.
#include "scanner/MalwareScanner.h"

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"
#include "scanner/HealDates.h"
#include "scanner/RowText.h"
#include "scanner/WorkerMessages.h"

#include <cstdlib>
#include <set>
#include <string>

namespace {

const int RecentDays = 14;

int InputNo(const CDbQuery& row, int column)
{
    return std::atoi(RowText(row, column).c_str());
}

}  // namespace

void CMalwareScanner::ScanWorker(CFoundItemList& list)
{
    std::unique_ptr<CSealedDatabase> conf;
    try
    {
        conf = std::make_unique<CSealedDatabase>(std::string(ProgramDir) + "\\DB\\conf.xdb");
        ClearKeyCaches();

        std::set<int> recent;
        std::string cutoff = DayTextBefore(LocalTimeNow(), RecentDays);
        std::string sql = "SELECT id FROM healed_history WHERE date_time >= '" + cutoff + "';";
        for (CDbQuery row = conf->Connection().ExecuteQuery(sql.c_str()); !row.IsEof(); row.NextRow())
            recent.insert(InputNo(row, 0));
        conf->Connection().Close();
        DeleteFileA(conf->TempPath().c_str());

        CountSignatures();
        int r = 0;
        for (auto& file : m_signatureFiles)
        {
            if (m_state != Scanning || StopRequested())
                break;
            CDbConnection& db = file->Connection();
            for (CDbQuery row = db.ExecuteQuery(
                     "select input_no, type, name, security_risk, install_path from spyware_info order by input_no;");
                 !row.IsEof(); row.NextRow(), ++r)
            {
                if (m_state != Scanning || StopRequested())
                    break;
                int id = InputNo(row, 0);
                if (recent.count(id))
                    continue;
                // Copies: the row's texts are released when the pattern queries run.
                std::string type = RowText(row, 1);
                std::string name = RowText(row, 2);
                std::string grade = RowText(row, 3);
                int a = MatchRegistryPatterns(db, id, false);
                int b = MatchFilePatterns(db, id, false);
                bool found = a > 0 || b > 0;
                if (found)
                    list.Append(id);
                int percent = m_total > 0 ? ((r + 1) * 100) / m_total : 100;
                if (m_scanNotify && m_scanNotify(name.c_str(), type.c_str(), grade.c_str(), percent, found) != 0)
                {
                    RequestStop();  // the engine goes idle once, when this worker ends
                    break;
                }
            }
        }
    }
    catch (...)
    {
        // A database error or any other failure ends the worker the same way.
        ShowWorkerFailed();
    }

    if (m_scanNotify)
        m_scanNotify(nullptr, nullptr, nullptr, 0, true);
    if (conf)
    {
        std::string copy = conf->TempPath();
        conf.reset();
        DeleteFileA(copy.c_str());
    }
    SetIdle();
}
