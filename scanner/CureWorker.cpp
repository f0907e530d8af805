// The cure worker: each selected item once for every signature file that holds it,
// recorded in the cure history of "conf.xdb".
#include "scanner/MalwareScanner.h"

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"
#include "scanner/HealDates.h"
#include "scanner/WorkerMessages.h"
#include "store/SealedContainer.h"

#include <string>

void CMalwareScanner::CureWorker(CFoundItemList& list)
{
    std::string containerPath = std::string(ProgramDir) + "\\DB\\conf.xdb";
    std::unique_ptr<CSealedDatabase> conf;
    int n = 0;
    auto curing = [this]() { return m_state == Curing && !StopRequested(); };
    try
    {
        conf = std::make_unique<CSealedDatabase>(containerPath);
        std::string today = DayText(LocalTimeNow());
        std::vector<FoundItem> items = list.Snapshot();
        for (auto& file : m_signatureFiles)
        {
            if (!curing())
                break;
            CDbConnection& db = file->Connection();
            for (size_t index = 0; index < items.size() && curing(); ++index)
            {
                const FoundItem& item = items[index];
                if (!item.selected)
                    continue;
                std::string id = std::to_string(item.inputNo);
                if (db.ExecuteScalar(("SELECT count(*) FROM spyware_info WHERE input_no=" + id + ";").c_str()) == 0)
                    continue;
                int a = MatchRegistryPatterns(db, item.inputNo, true);
                int b = MatchFilePatterns(db, item.inputNo, true);
                int result = (a > 0 || b > 0) ? 0 : -1;
                CDbConnection& history = conf->Connection();
                history.ExecuteStatement(("DELETE FROM healed_history WHERE id=" + id + ";").c_str());
                history.ExecuteStatement(("INSERT INTO healed_history (id, result, date_time) VALUES(" + id + ", "
                                          + std::to_string(result) + ", '" + today + "');")
                                             .c_str());
                if (m_cureNotify)
                    m_cureNotify(static_cast<int>(index), result);
                ++n;
            }
        }
        if (curing())
            ShowMessageBox(nullptr, CureSummaryText(n).c_str(), "ZELKO", MB_OK | MB_ICONINFORMATION);
    }
    catch (...)
    {
        // A database error or any other failure ends the worker the same way.
        ShowWorkerFailed();
    }

    if (conf)
    {
        std::string copy = conf->TempPath();
        conf->Connection().Close();
        // The history is replaced only when something was recorded.
        if (n > 0)
            CommitWorkingCopy(containerPath.c_str(), copy.c_str(), "conf.xdb", "conf.new", ProgramDir);
        conf.reset();
        DeleteFileA(copy.c_str());
    }
    if (m_cureNotify)
        m_cureNotify(-1, 0);
    SetIdle();
}
