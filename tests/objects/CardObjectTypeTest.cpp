/*
 * Feeds each of the 256 values of a byte to CardObjectTypeFromCode, then checks the runtime class
 * information that six kinds of object report through a CBaseObject pointer. The first test fixes
 * which stored codes are accepted and that an accepted type keeps its code as its numeric value.
 */
#include <gtest/gtest.h>

#include "objects/CardObjectType.h"

namespace {

TEST(CardObjectType, StoredCodesMapToTypes) {
    for (int code = 0; code <= 0xFF; ++code) {
        const auto type = CardObjectTypeFromCode(static_cast<BYTE>(code));
        // Valid codes are 0 to 19 without 14, plus 255. So 13 and 15 give a type, while 14 and 20
        // must give an empty optional.
        const bool known = (code <= 19 && code != 14) || code == 0xFF;
        EXPECT_EQ(type.has_value(), known) << code;
        if (known) {
            EXPECT_EQ(*type, code);
        }
    }
    EXPECT_EQ(CardObjectTypeFromCode(15), CardObjectNoPrintArea);
}

}  // namespace

#include "objects/BackGround.h"
#include "objects/NoPrintArea.h"
#include "objects/Ruler.h"
#include "objects/SimpleObj.h"
#include "objects/StaticImage.h"
#include "objects/StaticText.h"

namespace {

TEST(RuntimeClass, NamesAndKinds) {
    CBackGround bk;
    CRuler ruler;
    CSimpleObj shape;
    CNoPrintArea area;
    CStaticText text;
    CStaticImage image;
    const struct {
        const CBaseObject* object;
        const char* name;
    } cases[] = {{&bk, "CBaseObject"},    {&ruler, "CBaseObject"}, {&shape, "CSimpleObj"},
                 {&area, "CNoPrintArea"}, {&text, "CStaticText"},  {&image, "CStaticImage"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(c.object->GetRuntimeClass()->m_lpszClassName, c.name);
        // 0xFFFF is the schema number MFC gives a class that has run-time type information but no
        // serialization of its own.
        EXPECT_EQ(c.object->GetRuntimeClass()->m_wSchema, 0xFFFFu);
        EXPECT_TRUE(c.object->IsKindOf(CBaseObject::GetThisClass()));
    }
    EXPECT_TRUE(image.IsKindOf(CStaticImage::GetThisClass()));
    EXPECT_FALSE(text.IsKindOf(CStaticImage::GetThisClass()));
    // CBackGround reports the base class name, so it must not pass for a sibling class.
    EXPECT_FALSE(bk.IsKindOf(CSimpleObj::GetThisClass()));
}

}  // namespace
