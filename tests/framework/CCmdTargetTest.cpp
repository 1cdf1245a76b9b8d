/*
 * Checks how a command finds its handler through message maps, without a window. The derived
 * target's map is chained to its base's, and the handlers of both append to the one calls list,
 * which therefore shows what ran and in which order. The same route is then used as a query that
 * reports the handler without running it, and by DoUpdate to decide whether a command's item is
 * enabled.
 */
#include <afx/core/commands/CCmdTarget.h>
#include <afx/core/commands/CCmdUI.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

class BaseTarget : public CCmdTarget {
public:
    std::vector<UINT> calls;
    void OnBaseCommand() { calls.push_back(1); }
    void OnOverridden() { calls.push_back(2); }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseTarget, CCmdTarget)
ON_COMMAND(100, OnBaseCommand)
ON_COMMAND(101, OnOverridden)
END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
public:
    void OnDerivedOverride() { calls.push_back(3); }
    void OnRange(UINT nID) { calls.push_back(nID); }
    // Returning FALSE from an EX handler means the command was not handled, so OnCmdMsg reports
    // FALSE for 300 although an entry matches.
    BOOL OnDecliningRange(UINT) { return FALSE; }
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
ON_COMMAND(101, OnDerivedOverride)
ON_COMMAND_RANGE(200, 203, OnRange)
ON_COMMAND_EX_RANGE(300, 301, OnDecliningRange)
ON_UPDATE_COMMAND_UI(102, OnUpdateChecked)
END_MESSAGE_MAP()

class RecordingCmdUI : public CCmdUI {
public:
    using CCmdUI::CCmdUI;
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        enabled = bOn;
    }
    void SetCheck(int nCheck) override { checked = nCheck; }
    // Starts at -1 so that a test can tell "not called" from a call with FALSE or 0.
    int enabled = -1;
    int checked = -1;
};

TEST(MessageMap, CommandsRouteThroughTheChainOfMaps)
{
    DerivedTarget target;
    EXPECT_TRUE(target.OnCmdMsg(100, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(target.OnCmdMsg(101, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(target.OnCmdMsg(202, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(204, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(300, CN_COMMAND, nullptr, nullptr)) << "a range handler may decline";
    // 100 is found in the base map and gives 1. 101 stands in both maps and the derived entry
    // wins, giving 3 and not 2. 202 lies within 200 to 203 and its handler records the id itself.
    EXPECT_EQ(target.calls, (std::vector<UINT>{1, 3, 202}));
}

TEST(MessageMap, HandlerQueryFindsWithoutCalling)
{
    DerivedTarget target;
    AFX_CMDHANDLERINFO info;
    // Passing an info structure turns the call into a query: it fills in the target and the
    // handler does not run.
    EXPECT_TRUE(target.OnCmdMsg(100, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_TRUE(target.calls.empty());
}

TEST(CmdUI, EnabledExactlyWhenTheRouteHasAHandler)
{
    DerivedTarget target;
    RecordingCmdUI handled(100);
    handled.DoUpdate(&target, TRUE);
    EXPECT_EQ(handled.enabled, TRUE);

    RecordingCmdUI unhandled(999);
    unhandled.DoUpdate(&target, TRUE);
    EXPECT_EQ(unhandled.enabled, FALSE);

    RecordingCmdUI withUpdateHandler(102);
    // The update handler for 102 calls SetCheck alone, so DoUpdate must not add an Enable call of
    // its own.
    withUpdateHandler.DoUpdate(&target, TRUE);
    EXPECT_EQ(withUpdateHandler.checked, 1);
    EXPECT_EQ(withUpdateHandler.enabled, -1) << "an update handler decides by itself";
    EXPECT_TRUE(target.calls.empty());
}

} // namespace
