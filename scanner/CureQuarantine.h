#pragma once

#include "scanner/FileKeeper.h"
#include "scanner/Quarantine.h"

#include <set>
#include <string>
#include <vector>

// The keeper one cure uses: every file goes into the quarantine before it is deleted,
// a folder with one reading and writing of the index. A quarantine that cannot keep
// never stops the cure; at its end the files it deleted without a kept copy are
// counted and said once, with the cause.
class CCureQuarantine : public IFileKeeper
{
public:
    bool BeforeDelete(const std::string& path, int inputNo) override;

    // The files not kept that are gone now: deleted without a copy.
    int LostFiles() const;
    // Says the losses in one message box, when there are any; the count.
    int SayLosses();
    // The index this cure found damaged and set aside, if any.
    const std::string& SetAside() const { return m_quarantine.JustSetAside(); }

private:
    void CollectTree(const std::string& folder, std::vector<std::string>& files) const;

    CQuarantine m_quarantine;
    std::set<std::string> m_unkept;  // a file kept on a retry leaves it
    CQuarantine::Result m_cause = CQuarantine::Done;
};
