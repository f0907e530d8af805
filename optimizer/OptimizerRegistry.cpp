// The registry phase of a run: walks the registry items, paced, changing nothing
// (the restore deletes and re-imports each listed key, so nothing here may need undoing).
#include "optimizer/Optimizer.h"
#include "optimizer/OptimizerTexts.h"

#include "store/DbException.h"

#include <windows.h>

int COptimizer::OptimizeRegistry(OptimizeRunParams& params, int kind, double from, double to)
{
    ShowProgressPage(params, 2);
    ReportProgress(params, kind, from, RegistryBusyStep);
    try
    {
        int n = m_db.ExecuteScalar("select count(*) from OptimizeRegistryInfo;");
        CDbQuery rows = m_db.ExecuteQuery("select * from OptimizeRegistryInfo;");
        Log(params, from, RegistryStartLog);
        for (int i = 0; !rows.IsEof(); ++i, rows.NextRow())
        {
            double share = n > 0 ? (to - from) / n : 0;
            if (CheckStop(params, from + i * share))
                return 1;
            Sleep(150);
            ReportProgress(params, 5, from + (i + 1) * share, "");
        }
        Log(params, to, RegistryDoneLog);
    }
    catch (const CDbException&)
    {
        ShowSystemError();
    }
    ReportProgress(params, kind, to, RegistryDoneStep);
    return 0;
}
