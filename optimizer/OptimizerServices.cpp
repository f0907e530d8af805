// The service phase of a run: every service row of the run's mode gets the start
// type its rule chooses.
#include "optimizer/Optimizer.h"
#include "optimizer/OptimizerTexts.h"

#include "optimizer/OsVersionCode.h"
#include "optimizer/ServiceRules.h"
#include "optimizer/ServiceStartType.h"
#include "store/DbException.h"

#include <cstdio>

int COptimizer::OptimizeServices(OptimizeRunParams& params, int kind, double from, double to)
{
    ShowProgressPage(params, 3);
    ReportProgress(params, kind, from, ServicesBusyStep);
    if (GetOsVersionCode() > OsCodeWinMe)
    {
        try
        {
            char sql[128];
            std::snprintf(sql, sizeof(sql), "select count(*) from OptimizeServiceInfo where Category = %d;",
                          params.mode);
            int n = m_db.ExecuteScalar(sql);
            std::snprintf(sql, sizeof(sql), "select * from OptimizeServiceInfo where Category = %d;", params.mode);
            CDbQuery rows = m_db.ExecuteQuery(sql);
            Log(params, from, ServicesStartLog);
            for (int i = 0; !rows.IsEof(); ++i, rows.NextRow())
            {
                double share = n > 0 ? (to - from) / n : 0;
                if (CheckStop(params, from + i * share))
                    return 1;
                std::string name = rows.FieldString("ServiceName");
                int current = GetServiceStartType(name.c_str());
                m_foundAutomatic += current == 2 ? 1 : 0;
                m_foundOnDemand += current == 3 ? 1 : 0;
                int recommended = rows.FieldInt("RecommendStartup", 0);
                m_recommendedAutomatic += recommended == 2 ? 1 : 0;
                m_recommendedOnDemand += recommended == 3 ? 1 : 0;
                SetServiceStartType(name.c_str(), ChooseServiceStartType(name, recommended, params.options));
                ReportProgress(params, 5, from + (i + 1) * share, "");
            }
            Log(params, to, ServicesDoneLog);
        }
        catch (const CDbException&)
        {
            ShowSystemError();
        }
    }
    ReportProgress(params, kind, to, ServicesDoneStep);
    return 0;
}
