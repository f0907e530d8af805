#pragma once

#include "scanner/FileKeeper.h"
#include "scanner/Quarantine.h"

// The keeper one cure uses: every file goes into the quarantine before it is deleted.
// The first failure of the cure is said once, in a message box; the cure goes on, and
// the next cure tries again.
class CCureQuarantine : public IFileKeeper
{
public:
    bool BeforeDelete(const std::string& path, int inputNo) override;
    bool FailureSaid() const { return m_failureSaid; }

private:
    CQuarantine::Result KeepTree(const std::string& folder, int inputNo);

    CQuarantine m_quarantine;
    bool m_failureSaid = false;
};
