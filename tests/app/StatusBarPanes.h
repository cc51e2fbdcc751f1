/*
 * Compares a status bar with the expected pane texts and two of its widths, inline so that several
 * tests can include it.
 */
#pragma once
// The main frame's status bar as it is first shown.

#include <gtest/gtest.h>
#include <wx/statusbr.h>

#include <string>
#include <vector>

// Nine panes with their first texts; the message pane stretches.
inline void ExpectFirstStatusPanes(const wxStatusBar& status) {
    const std::vector<std::string> texts = {"就绪",
                                            "正面",
                                            "X:xxx.xxmm Y:xxx.xxmm",
                                            "高XXX.XXmm 宽XXX.XXmm",
                                            "颜色 红:XXX  绿:xxx 蓝:xxx",
                                            "第 N  条记录 共 N  条记录",
                                            "CAP",
                                            "NUM",
                                            "SCRL"};
    // A wrong count ends the function here; with ten panes the loop would read texts[9], past the
    // end. The calling test still carries on.
    ASSERT_EQ(status.GetFieldsCount(), static_cast<int>(texts.size()));
    for (int i = 0; i < status.GetFieldsCount(); ++i)
        EXPECT_EQ(status.GetStatusText(i).utf8_string(), texts[static_cast<size_t>(i)])
            << "pane " << i;
    EXPECT_EQ(status.GetStatusWidth(5), 200);
    // In wxWidgets a negative width is a share of the space that the fixed panes leave, here one
    // share.
    EXPECT_EQ(status.GetStatusWidth(0), -1) << "the message pane stretches";
}
