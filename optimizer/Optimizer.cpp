#include "optimizer/Optimizer.h"

#include "platform/FileExists.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/ProgramDir.h"
#include "optimizer/IntegerTemplate.h"
#include "optimizer/OptimizerTexts.h"
#include "optimizer/ResultPageFigures.h"
#include "store/DbException.h"
#include "store/SealedContainer.h"
#include "store/TempNames.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

const char OptimizerDbName[] = "VellmarOpti.xdb";
const size_t MaxTemplateBytes = 16384;

struct Phase
{
    int (COptimizer::*run)(OptimizeRunParams&, int, double, double);
    int kind;
    double from;
    double to;
};

std::string PagePath(const char* name)
{
    return std::string(ProgramDir) + "\\ProgressPage\\" + name;
}

}  // namespace

COptimizer::COptimizer()
    : m_runId(0), m_stop(&m_unusedStop), m_dbOpen(false), m_foundAutomatic(0), m_recommendedAutomatic(0),
      m_foundOnDemand(0), m_recommendedOnDemand(0), m_startupExamined(0), m_startupRemaining(0), m_scoreBefore(0),
      m_scoreAfter(0), m_unusedStop(0)
{
}

COptimizer::~COptimizer()
{
    CloseOptimizerDb();
    if (!m_workingCopy.empty())
        DeleteFileA(m_workingCopy.c_str());
}

void COptimizer::ResetRun()
{
    m_log.clear();
    m_foundAutomatic = m_recommendedAutomatic = m_foundOnDemand = m_recommendedOnDemand = 0;
    m_startupExamined = m_startupRemaining = 0;
    m_scoreBefore = m_scoreAfter = 0;
    m_runId = 0;
}

int COptimizer::Run(OptimizeRunParams& params)
{
    ResetRun();
    m_stop = &params.stop;
    if (OpenOptimizerDb())
    {
        RecordUnrecordedBackups(params.mode);
        const Phase phases[] = {
            {&COptimizer::BackupSystem, 1, 0, 20},
            {&COptimizer::OptimizeRegistry, 2, 20, 45},
            {&COptimizer::OptimizeServices, 2, 50, 70},
            {&COptimizer::RunAdditionalCleanups, 3, 70, 100},
        };
        bool stopped = false;
        for (const Phase& phase : phases)
            if (!stopped)
                stopped = (this->*phase.run)(params, phase.kind, phase.from, phase.to) == 1;
        // Completed only once the run's row says so in the sealed container.
        bool recorded = false;
        if (!stopped)
        {
            WriteResultPage();
            ShowProgressPage(params, 5);
            // RunID 0: the backup could not record the run and has said so.
            if (params.stop == 0 && m_runId != 0)
            {
                try
                {
                    char sql[96];
                    std::snprintf(sql, sizeof(sql), "update OptimizeRunInfo set Status = 2 where RunID = %d", m_runId);
                    recorded = m_db.ExecuteStatement(sql) == 1;
                    if (!recorded)
                        ShowSystemError();
                }
                catch (const CDbException&)
                {
                    ShowSystemError();
                }
            }
        }
        CloseOptimizerDb();
        // Seal replaces the container in one step; a copy that never opened, or that the
        // close had to drop (it said so), is not sealed. A failed seal-back loses the
        // run's row: the next open records its backups again.
        if (FileExists(m_workingCopy.c_str()))
        {
            std::string sealed = std::string(ProgramDir) + "\\db\\" + OptimizerDbName;
            if (!Seal(m_workingCopy.c_str(), sealed.c_str()))
            {
                recorded = false;
                ShowSystemError();
            }
        }
        else
        {
            recorded = false;
        }
        if (!recorded)
            params.stop = 1;
    }
    if (!m_workingCopy.empty())
        DeleteFileA(m_workingCopy.c_str());
    m_workingCopy.clear();
    return params.stop ? 1 : 0;
}

bool COptimizer::OpenOptimizerDb()
{
    if (m_dbOpen)
        return false;
    std::string sealed = std::string(ProgramDir) + "\\db\\" + OptimizerDbName;
    char working[MAX_PATH];
    MakeTimeTempName(working);
    m_workingCopy = working;
    if (!Unseal(sealed.c_str(), working))
        return false;
    // An unreadable container unseals into nothing; the engine would make an empty
    // database there and the seal-back would replace the container with it.
    if (!FileExists(working))
    {
        ShowSystemError();
        return false;
    }
    try
    {
        m_db.Open(working, 0);
        m_dbOpen = true;
        return true;
    }
    catch (const CDbException&)
    {
        m_db.Close();
        DeleteFileA(working);
        ShowSystemError();
        return false;
    }
}

void COptimizer::CloseOptimizerDb()
{
    if (!m_dbOpen)
        return;
    m_dbOpen = false;
    try
    {
        m_db.Close();
    }
    catch (const CDbException&)
    {
        DeleteFileA(m_workingCopy.c_str());
        ShowSystemError();
    }
}

void COptimizer::ShowSystemError()
{
    ShowMessageBox(nullptr, SystemErrorText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
}

void COptimizer::ReportProgress(OptimizeRunParams& params, int kind, double position, const char* text)
{
    if (position != -1.0 && params.progress)
        params.progress->SetBarPosition(static_cast<int>(position));
    if (kind == 4)
    {
        m_log += text;
        m_log += "\r\n";
        if (params.progress)
            params.progress->ShowLog(m_log);
    }
    else if (kind >= 1 && kind <= 3 && params.progress)
    {
        params.progress->ShowStep(kind, text);
    }
}

void COptimizer::Log(OptimizeRunParams& params, double position, const char* text)
{
    ReportProgress(params, 4, position, text);
}

void COptimizer::ShowProgressPage(OptimizeRunParams& params, int page)
{
    char url[MAX_PATH + 64];
    std::snprintf(url, sizeof(url), "file://%s\\%s\\%02d.htm", ProgramDir, "ProgressPage", page);
    std::string address(url);
    for (size_t at; (at = address.find("\\\\")) != std::string::npos;)
        address.erase(at, 1);
    if (params.progress)
        params.progress->Navigate(address);
}

bool COptimizer::CheckStop(OptimizeRunParams& params, double position)
{
    PumpMessages();
    if (params.stop == 0)
        return false;
    Log(params, position, RunStoppedLog);
    return true;
}

bool COptimizer::IsStopRequested()
{
    PumpMessages();
    return *m_stop != 0;
}

void COptimizer::PumpMessages()
{
    PumpWaitingMessages();
}

void COptimizer::WriteResultPage()
{
    ResultCounts counts = {m_foundAutomatic,      m_recommendedAutomatic, m_foundOnDemand,
                           m_recommendedOnDemand, m_startupExamined,      m_startupRemaining};
    ResultScores scores = ComputeResultScores(counts);
    m_scoreBefore = scores.before;
    m_scoreAfter = scores.after;

    FILE* in = std::fopen(PagePath("result_base.htm").c_str(), "rb");
    if (!in)
        return;
    std::vector<char> bytes(MaxTemplateBytes);
    size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    std::string text(bytes.data(), got);

    int figures[ResultFigureCount];
    ComputeResultFigures(counts, figures);
    std::string page;
    // A damaged template makes no page; the one a run wrote before is not touched.
    if (!FillIntegerTemplate(text, figures, ResultFigureCount, page))
        return;
    FILE* out = std::fopen(PagePath("05.htm").c_str(), "wb");
    if (!out)
        return;
    std::fwrite(page.data(), 1, page.size(), out);
    std::fclose(out);
}
