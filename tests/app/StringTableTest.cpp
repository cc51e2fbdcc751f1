/*
 * Checks string lookups by id, and the splitting of the document template's string into numbered
 * fields.
 */
#include <gtest/gtest.h>

#include "app/res/Resource.h"
#include "app/res/StringTable.h"

namespace {

TEST(StringTable, TitlesAndTemplateFields) {
    EXPECT_EQ(LoadResString(IDR_MAINFRAME), "Orvantis");
    EXPECT_EQ(LoadResString(AFX_IDS_APP_TITLE), "Plenova");
    EXPECT_TRUE(LoadResString(4242).empty());
    const char* expected[] = {"", "Orvantis",         "Orvantis",        "",
                              "", "Vellino.Document", "Vellino.Document"};
    // Empty fields keep their place: 0, 3 and 4 are empty, yet 5 still gives the document name.
    // Field 7 is past the end and is empty too.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(TemplateStringField(IDR_VellinoTYPE, i), expected[i]) << i;
    EXPECT_TRUE(TemplateStringField(IDR_VellinoTYPE, 7).empty());
}

}  // namespace
