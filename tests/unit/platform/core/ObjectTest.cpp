#include "core/Object.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CShape : public CObject {
    DECLARE_SERIAL(CShape)
public:
    int m_sides = 3;
};

class CSquare : public CShape {
    DECLARE_DYNCREATE(CSquare)
public:
    CSquare() { m_sides = 4; }
};

} // namespace

IMPLEMENT_SERIAL(CShape, CObject, 7)
IMPLEMENT_DYNCREATE(CSquare, CShape)

namespace {

TEST(RuntimeClassTest, RegisteredClassesAreFoundByNameAndCreated)
{
    const CRuntimeClass* shape = CRuntimeClass::FromName("CShape");
    ASSERT_EQ(shape, RUNTIME_CLASS(CShape));
    EXPECT_EQ(CRuntimeClass::FromName(u"CShape"), shape);
    EXPECT_EQ(shape->m_wSchema, 7u);
    EXPECT_STREQ(shape->m_lpszClassName, "CShape");
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CSquare"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_EQ(static_cast<CShape*>(made.get())->m_sides, 4);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CSquare));
    EXPECT_TRUE(CShape().IsSerializable());
    EXPECT_FALSE(CSquare().IsSerializable());
}

TEST(RuntimeClassTest, UnknownAndUnregisteredNamesGiveNull)
{
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("cshape"), nullptr) << "class names are exact";
    EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCSTR>(nullptr)), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    // Dynamic classes without a factory are not in the list, as in the class library.
    EXPECT_EQ(CRuntimeClass::FromName("CFileException"), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CFileException)->CreateObject(), nullptr);
    EXPECT_FALSE(RUNTIME_CLASS(CObject)->IsDerivedFrom(RUNTIME_CLASS(CShape)));
}

} // namespace
