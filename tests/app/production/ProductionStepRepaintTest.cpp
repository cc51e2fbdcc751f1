// The production view's kept picture after record steps: only the bound objects' areas are
// painted again, and the picture is then the one a whole paint gives, pixel for pixel,
// with texts running past their boxes, objects over and under the bound ones, a running
// number, the selection mark, the rulers and a scrolled view.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/production/ProductionPicture.h"
#include "app/res/Resource.h"
#include "objects/AutoNum.h"
#include "objects/DynamicBarCode.h"
#include "objects/StaticText.h"
#include "platform/gdi/ImageDC.h"
#include "tests/app/production/ProductionFixture.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

class ProductionStepRepaintTest : public CProductionTest {
protected:
    void SetUp() override {
        CProductionTest::SetUp();
        const std::string red = WritePicture(m_data, "red.png", RGB(200, 0, 0), 60, 80);
        const std::string blue = WritePicture(m_data, "blue.png", RGB(0, 0, 200), 80, 60);
        const std::string rows[] = {
            "CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 姓名 TEXT, 编号 TEXT, 照片 TEXT)",
            "INSERT INTO 员工 VALUES (1, '王', '1001', '" + red + "')",
            // Far wider than its box, over the fixed text beside it.
            "INSERT INTO 员工 VALUES (2, '欧阳诸葛司马慕容上官长孙', '20020002', '" + blue + "')",
            "INSERT INTO 员工 VALUES (3, '李四', '3', NULL)",
            "INSERT INTO 员工 VALUES (4, NULL, NULL, '" + red + "')",
        };
        MakeAndConnect(
            {rows[0].c_str(), rows[1].c_str(), rows[2].c_str(), rows[3].c_str(), rows[4].c_str()});
        Bind("员工");
        m_name = AddText("姓名");
        m_name->SetRect(CRect(100, 100, 160, 150), 1);
        Fixed(CRect(150, 110, 400, 140), "固定文字");  // over the name's right end
        AddText("编号")->SetRect(CRect(100, 200, 250, 240), 1);
        auto* code = static_cast<CDynamicBarCode*>(Add(CardObjectDynamicBarCode));
        code->m_strFieldName = U8("编号");
        code->SetRect(CRect(100, 300, 400, 380), 1);
        m_photo = AddImage("照片", PhotoStorageFullPath);
        m_photo->SetRect(CRect(500, 100, 650, 300), 1);
        Fixed(CRect(450, 250, 700, 290), "照片上");  // over the photo's lower part
        // The running number changes with the record as the bound objects do.
        static_cast<CAutoNum*>(Add(CardObjectAutoNum, CRect(100, 450, 200, 490)))->m_strFieldName =
            U8("编号");
        Enter();
    }
    void Fixed(CRect rect, const char* text) {
        static_cast<CStaticText*>(Add(CardObjectStaticText, rect))->m_strText = U8(text);
    }
    int IndexOf(const CBaseObject* object) const {
        return CCardObjectStore::IndexOf(*m_doc->GetCurrentSideObjects(), object);
    }

    CDynamicText* m_name = nullptr;
    CDynamicImage* m_photo = nullptr;
};

TEST_F(ProductionStepRepaintTest, StepsRepaintTheBoundObjectsAsAWholePaintWould) {
    const struct Case {
        const char* name;
        CBaseObject* selected;
        BOOL rulers;
        CPoint scroll;
    } cases[] = {
        {"rulers, nothing selected", nullptr, TRUE, CPoint(0, 0)},
        {"the name selected", m_name, FALSE, CPoint(0, 0)},
        {"the photo selected, scrolled", m_photo, TRUE, CPoint(40, 30)},
    };
    const int steps[] = {ID_RECORD_NEXT, ID_RECORD_NEXT,  ID_RECORD_LAST,
                         ID_RECORD_PREV, ID_RECORD_FIRST, ID_RECORD_NEXT};
    for (const Case& c : cases) {
        m_sources->OnMoveRecord(ID_RECORD_FIRST);
        CFixedView view;
        view.total = CSize(1400, 1000);
        view.scroll = c.scroll;
        ProductionPaintState state;
        state.selected = c.selected ? IndexOf(c.selected) : -1;
        state.showRulers = c.rulers;
        const CRect client = view.GetClientRect();
        CImageDC kept(client.Width(), client.Height());
        CProductionPicture picture;
        picture.Paint(kept, m_doc.get(), &view, state);
        for (const int step : steps) {
            picture.BeginRecordStep(m_doc.get(), &view, state, *m_sources);
            m_sources->OnMoveRecord(step);
            const std::vector<CRect> changed =
                picture.EndRecordStep(m_doc.get(), &view, state, *m_sources);
            const std::string where = std::string(c.name) + ", record " +
                                      std::to_string(m_sources->GetCurrentRecordIndex());
            ASSERT_FALSE(picture.IsWhole()) << where;
            long area = 0;
            for (const CRect& r : changed)
                area += r.Width() * r.Height();
            EXPECT_GT(area, 0) << where;
            EXPECT_LT(area, client.Width() * client.Height() / 2) << where;
            picture.Paint(kept, m_doc.get(), &view, state);

            CImageDC whole(client.Width(), client.Height());
            PaintProductionCard(&whole, m_doc.get(), &view, state);
            int differing = 0;
            for (int y = 0; y < client.Height(); ++y)
                for (int x = 0; x < client.Width(); ++x)
                    differing += kept.Pixels().GetPixel(x, y) != whole.Pixels().GetPixel(x, y);
            EXPECT_EQ(differing, 0) << where;
        }
    }
}

// The side, zoom, scroll or selection changed since the last paint, with nobody telling
// the picture: the step after it paints everything again for what is shown now.
TEST_F(ProductionStepRepaintTest, ALayoutChangedBeforeAStepPaintsEverything) {
    AddText("姓名", true)->SetRect(CRect(300, 300, 500, 350), 1);
    const struct Case {
        const char* name;
        std::function<void(CFixedView&, ProductionPaintState&)> change;
    } cases[] = {
        {"the back shown",
         [this](CFixedView&, ProductionPaintState&) { Store().m_pCurrent = &Store().m_back; }},
        {"zoomed", [this](CFixedView&, ProductionPaintState&) { m_doc->SetScaleRate(150); }},
        {"scrolled", [](CFixedView& view, ProductionPaintState&) { view.scroll = CPoint(50, 40); }},
        {"the name selected",
         [this](CFixedView&, ProductionPaintState& state) { state.selected = IndexOf(m_name); }},
    };
    for (const Case& c : cases) {
        Store().m_pCurrent = &Store().m_front;
        m_doc->SetScaleRate(100);
        m_sources->OnMoveRecord(ID_RECORD_FIRST);
        CFixedView view;
        view.total = CSize(1400, 1000);
        ProductionPaintState state;
        CImageDC kept(view.client.Width(), view.client.Height());
        CProductionPicture picture;
        picture.Paint(kept, m_doc.get(), &view, state);
        c.change(view, state);
        picture.BeginRecordStep(m_doc.get(), &view, state, *m_sources);
        m_sources->OnMoveRecord(ID_RECORD_NEXT);
        picture.EndRecordStep(m_doc.get(), &view, state, *m_sources);
        EXPECT_TRUE(picture.IsWhole()) << c.name;
        picture.Paint(kept, m_doc.get(), &view, state);
        CImageDC whole(view.client.Width(), view.client.Height());
        PaintProductionCard(&whole, m_doc.get(), &view, state);
        EXPECT_TRUE(kept.Pixels() == whole.Pixels()) << c.name;
    }
    Store().m_pCurrent = &Store().m_front;
}

// A step the picture was not told of beforehand (a record command's own move) cannot tell
// what the objects covered before it: everything is painted again.
TEST_F(ProductionStepRepaintTest, StepWithoutItsBeginningPaintsEverything) {
    CFixedView view;
    const ProductionPaintState state;
    CImageDC kept(view.client.Width(), view.client.Height());
    CProductionPicture picture;
    picture.Paint(kept, m_doc.get(), &view, state);
    ASSERT_FALSE(picture.IsWhole());
    m_sources->OnMoveRecord(ID_RECORD_NEXT);
    const std::vector<CRect> changed = picture.EndRecordStep(m_doc.get(), &view, state, *m_sources);
    EXPECT_TRUE(picture.IsWhole());
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed.front(), view.client);
}

}  // namespace
