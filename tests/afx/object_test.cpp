// Run-time classes: kinds, dynamic creation by class and by name, schemas and downcasts.
#include <memory>

#include "afx_test.h"

namespace {

// The three classes each use one level of run-time support: this one only knows its kind, CCircle
// can also be created, and CSquare can be serialized as well.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)
public:
    // A value set only by construction, so finding 7 in a created object proves that its
    // constructor ran.
    int m_radius{7};
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CSquare : public CShape {
    DECLARE_SERIAL(CSquare)
};
IMPLEMENT_SERIAL(CSquare, CShape, 2)

TEST(RuntimeClasses, KindsFollowTheChainOfBases)
{
    struct Case {
        CRuntimeClass* of;
        CRuntimeClass* kind;
        bool expected;
    };
    // Covers a class itself, direct and indirect bases, the reverse direction, siblings, and the
    // framework's own classes. In the last row both classes derive from CCmdTarget, yet neither
    // from the other.
    const Case cases[] = {
        {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CCircle), true},
        {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CShape), true},
        {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CObject), true},
        {RUNTIME_CLASS(CShape), RUNTIME_CLASS(CCircle), false},
        {RUNTIME_CLASS(CSquare), RUNTIME_CLASS(CCircle), false},
        {RUNTIME_CLASS(CDialog), RUNTIME_CLASS(CWnd), true},
        {RUNTIME_CLASS(CWinApp), RUNTIME_CLASS(CCmdTarget), true},
        {RUNTIME_CLASS(CWnd), RUNTIME_CLASS(CWinThread), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.of->IsDerivedFrom(c.kind) != FALSE, c.expected)
            << c.of->m_lpszClassName << " / " << c.kind->m_lpszClassName;
    }
    CCircle circle;
    CShape& shape = circle;
    // The answer comes from the object, not from the type of the reference.
    EXPECT_EQ(shape.GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    EXPECT_TRUE(shape.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(CSquare)));
}

TEST(RuntimeClasses, DescribeTheirClass)
{
    CRuntimeClass* circle = RUNTIME_CLASS(CCircle);
    EXPECT_STREQ(circle->m_lpszClassName, "CCircle");
    EXPECT_EQ(circle->m_nObjectSize, static_cast<int>(sizeof(CCircle)));
    EXPECT_EQ(circle->m_pBaseClass, RUNTIME_CLASS(CShape));
    // The schema number 0xFFFF marks a class that cannot be serialized; CSquare has the 2 given in
    // its IMPLEMENT_SERIAL line. IsSerializable tells the two apart in the same way.
    EXPECT_EQ(circle->m_wSchema, 0xFFFFu);
    EXPECT_EQ(RUNTIME_CLASS(CSquare)->m_wSchema, 2u);
    EXPECT_TRUE(CSquare().IsSerializable());
    EXPECT_FALSE(CCircle().IsSerializable());
}

TEST(RuntimeClasses, CreateObjectsByClassAndByName)
{
    // CreateObject returns a new object that the caller owns, so a smart pointer takes it at once.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    EXPECT_EQ(static_cast<CCircle*>(made.get())->m_radius, 7);

    EXPECT_EQ(CRuntimeClass::FromName("CSquare"), RUNTIME_CLASS(CSquare));
    EXPECT_EQ(CRuntimeClass::FromName("CWnd"), RUNTIME_CLASS(CWnd));
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("csquare"), nullptr) << "names are exact";
    std::unique_ptr<CObject> byName(CRuntimeClass::CreateObject("CSquare"));
    ASSERT_NE(byName, nullptr);
    EXPECT_TRUE(byName->IsKindOf(RUNTIME_CLASS(CSquare)));

    // A class that is only dynamic has a run-time class but cannot be made from it.
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CShape"), nullptr);
}

TEST(RuntimeClasses, DynamicDowncastChecksTheKind)
{
    CCircle circle;
    // Typed as the common base, so the macros have to go by the object's actual class.
    CObject* object = &circle;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, object), &circle);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, object), &circle);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CSquare, object), nullptr);
    // A null pointer passes through as null and is not examined.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CSquare, static_cast<CObject*>(nullptr)), nullptr);
    // Used here only for a cast that holds: the object is a CCircle and therefore a CShape.
    EXPECT_EQ(STATIC_DOWNCAST(CShape, object), &circle);
}

}  // namespace
